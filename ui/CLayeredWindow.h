#pragma once
// The base of every skinned floating window (toolbars, popups, menus): a frameless top-level
// window over the board that shows one picture composed by its owner, with per-pixel alpha.
// Where nothing composites, see-through pixels would show black, so the picture is laid over
// an opaque backdrop instead: the window then still works, only with square corners.

#include <QImage>
#include <QRgb>
#include <QWidget>

// The picture as the window shows it: unchanged where a compositor blends it, else flattened
// over the backdrop colour (every pixel opaque).
QImage PictureForScreen(const QImage& picture, bool composited, QRgb backdrop);

class CLayeredWindow : public QWidget {
    Q_OBJECT
public:
    // By default a tool window of the parent (the board), so it stays above it and is never in
    // a task bar; type and hints as flags says. Always frameless.
    explicit CLayeredWindow(QWidget* parent, Qt::WindowFlags flags = Qt::Tool);
    ~CLayeredWindow() override;

    // Shows this picture (the window's size, 32-bit ARGB) from the next paint on.
    void ShowPicture(const QImage& picture);
    const QImage& ShownPicture() const { return shown; }

    // Whether the screen blends see-through windows; the board tells once it knows.
    static void SetComposited(bool composited);
    static bool IsComposited();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shown;
};
