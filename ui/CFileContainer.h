#pragma once
// The document viewer window: a file object's PDF, or its Office document made into a PDF,
// shown read-only over the object from a copy in "TempFiles", so the file on the page is
// never changed. One drawn button, "Exit", in the band at the bottom beside the resize grip.
// A document that cannot be read or converted leaves a message in the view.

#include "ui/CViewerWindow.h"

#include <QString>
#include <memory>

class QPdfDocument;
class QPdfView;
class QThread;

class CFileContainer : public CViewerWindow {
    Q_OBJECT
public:
    static constexpr int kDialogId = 133;
    enum ButtonId { kExitButton = 0 };
    enum ShownView { kOfficeView = 0, kPdfView = 1 };

    explicit CFileContainer(QWidget* parent);
    ~CFileContainer() override;

    // Screen coordinates. The view stays hidden until a document is opened into it.
    void PlaceAt(int x, int y, int width, int height);
    // Copies the file into "TempFiles" (the file itself is read when no copy can be made) and
    // shows it by its extension, compared exactly: "pdf" at once; "doc", "docx", "ppt",
    // "pptx", "xls" and "xlsx" once converted beside the copy. Any other file: nothing.
    void OpenDocument(const QString& path);
    // A converted Office document is closed; the window hides.
    void CloseDocument();

    void OnButtonClicked(int buttonId) override;

    QPdfDocument* GetDocument() const { return document.get(); }
    QPdfView* GetView() const { return view; }
    int GetShownView() const { return shownView; }
    // True while an Office document is being made into a PDF.
    bool IsConverting() const { return converting != nullptr; }
    // Whether an extension is one of the viewer's document kinds.
    static bool IsOfficeExtension(const QString& extension);

protected:
    QRect ViewRect(QSize window) const override;
    void ResizeBy(QPoint delta) override;
    void Layout() override;
    void OnResizeEnd() override;

private:
    void ShowPdf(const QString& pdfPath);
    void Converted(int generation, int result, const QString& pdfPath);
    void WaitForConversion();

    std::unique_ptr<QPdfDocument> document;
    QPdfView* view; // a child: the window owns it
    std::unique_ptr<QThread> converting;
    int shownView = kOfficeView;
    // Counts the openings: a conversion finished for an older one shows nothing.
    int generation = 0;
    int convertingFor = 0;
};
