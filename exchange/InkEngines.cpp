// The handwriting engines this machine can run: zinnia with a Chinese model reads characters
// from the strokes themselves, tesseract with its English data reads Latin text from the
// strokes drawn into a picture. An engine whose model is not installed is not listed. Models
// load on the first reading, so opening a text box never waits for them.
#include "exchange/CHWRecognizer.h"
#include "exchange/InkCharacters.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifdef VANTORA_HAVE_ZINNIA
#include <zinnia.h>
#endif
#ifdef VANTORA_HAVE_TESSERACT
#include "platform/SystemLibrary.h"

#include <tesseract/capi.h>
#endif

namespace {

// Not owned: the list must live as long as it is set here. Null means the installed engines are
// used.
const InkEngineList* testEngines = nullptr;

// The order of the paths is the order of preference; the result is empty when none of them is a
// file.
QString FirstExisting(std::initializer_list<const char*> paths)
{
    for (const char* path : paths)
        if (QFileInfo(QString::fromLatin1(path)).isFile())
            return QString::fromLatin1(path);
    return {};
}

#ifdef VANTORA_HAVE_ZINNIA
// One character per group of strokes (split by gaps in time and space), each read alone.
class ZinniaEngine : public InkEngine {
public:
    explicit ZinniaEngine(QString model) : modelPath(std::move(model)) {}
    QString Name() const override { return QStringLiteral("Chinese (simplified) handwriting"); }
    QStringList Languages() const override { return {QStringLiteral("zh-CN")}; }
    // Alternate k joins the k-th reading of each character, and a character with fewer readings
    // repeats its last one. With readings a, b, c for the first character and x, y for the second,
    // the alternates are ax, by and cy; the next round stops because neither has a fourth reading.
    QStringList Recognize(const std::vector<InkStroke>& ink, int maxAlternates) override
    {
        if (!Open())
            return {};
        // Each character's best readings; the first alternate is every character's best.
        std::vector<QStringList> perCharacter;
        for (const std::vector<const InkStroke*>& character : SplitIntoCharacters(ink)) {
            // A character without any reading is left out of the text, which also keeps the index
            // below from running on an empty list.
            const QStringList read = Classify(character, size_t(std::max(1, maxAlternates)));
            if (!read.isEmpty())
                perCharacter.push_back(read);
        }
        if (perCharacter.empty())
            return {};
        QStringList alternates;
        for (int k = 0; k < std::max(1, maxAlternates); ++k) {
            QString text;
            bool any = k == 0;
            for (const QStringList& read : perCharacter) {
                any = any || k < read.size();
                text += read[std::min<qsizetype>(k, read.size() - 1)];
            }
            if (!any)
                break;
            alternates << text;
        }
        return alternates;
    }

private:
    bool Open()
    {
        if (recognizer)
            return true;
        // A failed load is remembered, so later readings return at once instead of trying the
        // model again.
        if (failed)
            return false;
        std::unique_ptr<zinnia::Recognizer> made(zinnia::Recognizer::create());
        if (!made || !made->open(modelPath.toLocal8Bit().constData())) {
            failed = true;
            return false;
        }
        // Kept only after the model has opened, so a recognizer that is set is always ready to
        // classify.
        recognizer = std::move(made);
        return true;
    }

    // Fits the strokes into a 300 x 300 square with a margin of 30. A character 120 wide and 60
    // high gets a scale of 2 and becomes 240 x 120, placed at x 30, y 90.
    QStringList Classify(const std::vector<const InkStroke*>& strokes, size_t best)
    {
        constexpr int kSide = 300, kMargin = 30;
        const QRectF box = InkBounds(strokes);
        // The floor of 1 avoids a division by zero for a single dot, which then lands at the
        // centre, 150, 150.
        const double extent = std::max({box.width(), box.height(), 1.0});
        const double scale = (kSide - 2 * kMargin) / extent;
        // Centred in the square, keeping the character's shape.
        const double dx = kMargin + ((kSide - 2 * kMargin) - box.width() * scale) / 2;
        const double dy = kMargin + ((kSide - 2 * kMargin) - box.height() * scale) / 2;
        std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
        character->clear();
        character->set_width(kSide);
        character->set_height(kSide);
        // Points with the same id form one stroke, so the id moves on only after a whole stroke.
        size_t id = 0;
        for (const InkStroke* stroke : strokes) {
            for (const QPointF& p : stroke->points)
                character->add(id, int(std::lround(dx + (p.x() - box.left()) * scale)),
                               int(std::lround(dy + (p.y() - box.top()) * scale)));
            ++id;
        }
        std::unique_ptr<zinnia::Result> result(recognizer->classify(*character, best));
        QStringList read;
        // A missing result gives an empty list, which the caller takes as not read.
        for (size_t i = 0; result && i < result->size(); ++i)
            read << QString::fromUtf8(result->value(i));
        return read;
    }

    QString modelPath;
    std::unique_ptr<zinnia::Recognizer> recognizer;
    bool failed = false;
};
#endif

#ifdef VANTORA_HAVE_TESSERACT
// The reader's calls, found in its library on the first reading: the library and the dozens
// it needs are not loaded by a board that never reads handwriting.
struct TesseractCalls {
    // decltype does not evaluate its operand, so the header supplies the signatures without tying
    // the program to the library at link time.
    decltype(&TessBaseAPICreate) create = nullptr;
    decltype(&TessBaseAPIDelete) destroy = nullptr;
    decltype(&TessBaseAPIInit3) init = nullptr;
    decltype(&TessBaseAPISetPageSegMode) setPageSegMode = nullptr;
    decltype(&TessBaseAPISetImage) setImage = nullptr;
    decltype(&TessBaseAPIGetUTF8Text) getUtf8Text = nullptr;
    decltype(&TessDeleteText) deleteText = nullptr;
    decltype(&TessBaseAPIClear) clear = nullptr;
    decltype(&TessBaseAPIEnd) end = nullptr;
    bool found = false;
};

const TesseractCalls& Tesseract()
{
    // The search runs once, and its outcome, found or not, holds for the rest of the process.
    static const TesseractCalls calls = [] {
        TesseractCalls c;
        // Static, so the library object outlives this lambda: the pointers copied into the result
        // are usable only while the library stays loaded.
        static const SystemLibrary library({"libtesseract.so.5", "libtesseract.so"});
        // All nine calls or none: the search stops at the first one missing, so callers need to
        // test only this flag before using the pointers.
        c.found = library.Find(c.create, "TessBaseAPICreate") && library.Find(c.destroy, "TessBaseAPIDelete")
                  && library.Find(c.init, "TessBaseAPIInit3") && library.Find(c.setPageSegMode, "TessBaseAPISetPageSegMode")
                  && library.Find(c.setImage, "TessBaseAPISetImage") && library.Find(c.getUtf8Text, "TessBaseAPIGetUTF8Text")
                  && library.Find(c.deleteText, "TessDeleteText") && library.Find(c.clear, "TessBaseAPIClear")
                  && library.Find(c.end, "TessBaseAPIEnd");
        return c;
    }();
    return calls;
}

// The whole ink drawn as one line of dark strokes on white and read as printed text.
class TesseractEngine : public InkEngine {
public:
    explicit TesseractEngine(QString data) : dataFolder(std::move(data)) {}
    // The engine owns a raw handle, which a copy would release a second time.
    TesseractEngine(const TesseractEngine&) = delete;
    TesseractEngine& operator=(const TesseractEngine&) = delete;
    ~TesseractEngine() override
    {
        // Unset first, so the exit handler cannot follow a pointer to a destroyed engine. If the
        // handler ran earlier, api is already null and nothing is released twice.
        if (ending == this)
            ending = nullptr;
        if (api) {
            Tesseract().end(api);
            Tesseract().destroy(api);
        }
    }
    QString Name() const override { return QStringLiteral("English handwriting"); }
    QStringList Languages() const override { return {QStringLiteral("en")}; }
    // Gives one reading at most, whatever maxAlternates asks for.
    QStringList Recognize(const std::vector<InkStroke>& ink, int maxAlternates) override
    {
        if (ink.empty() || !Open())
            return {};
        const TesseractCalls& tesseract = Tesseract();
        const QImage picture = RenderInk(ink);
        // One byte per pixel, as in Grayscale8. The line length is passed separately because
        // QImage pads its rows to four bytes.
        tesseract.setImage(api, picture.constBits(), picture.width(), picture.height(), 1, int(picture.bytesPerLine()));
        char* text = tesseract.getUtf8Text(api);
        // simplified() turns line breaks into single blanks and trims the ends, so a result of
        // white space alone counts as nothing read. The library's text is copied here before it is
        // given back.
        const QString read = text ? QString::fromUtf8(text).simplified() : QString();
        if (text)
            tesseract.deleteText(text);
        // Drops the picture and the results but keeps the loaded language data for the next
        // reading.
        tesseract.clear(api);
        if (read.isEmpty())
            return {};
        return {read};
    }

private:
    bool Open()
    {
        if (api)
            return true;
        const TesseractCalls& tesseract = Tesseract();
        if (failed || !tesseract.found) {
            failed = true;
            return false;
        }
        TessBaseAPI* made = tesseract.create();
        // Init returns 0 on success. A handle that fails is destroyed here, so api only ever holds
        // one that is ready to read.
        if (!made || tesseract.init(made, dataFolder.toLocal8Bit().constData(), "eng") != 0) {
            if (made)
                tesseract.destroy(made);
            failed = true;
            return false;
        }
        // Matches RenderInk, which draws all the ink as a single line.
        tesseract.setPageSegMode(made, tesseract::PSM_SINGLE_LINE);
        api = made;
        // The engine list outlives the library's own caches made by Init: its data is given
        // back before they go, at exit.
        ending = this;
        // The static makes the registration happen once, however many engines open. atexit takes a
        // plain function without captures, which is why the engine is reached through a static
        // member. Setting api to null keeps the destructor from releasing it again.
        static const bool registered = std::atexit([] {
            if (ending && ending->api) {
                Tesseract().end(ending->api);
                Tesseract().destroy(ending->api);
                ending->api = nullptr;
            }
        }) == 0;
        (void)registered;
        return true;
    }

    static QImage RenderInk(const std::vector<InkStroke>& ink)
    {
        // Written text of any size becomes letters about 60 px tall in strokes 6 px wide.
        constexpr double kHeight = 60.0, kMargin = 24.0, kPen = 6.0;
        std::vector<const InkStroke*> all;
        for (const InkStroke& s : ink)
            all.push_back(&s);
        const QRectF box = InkBounds(all);
        // An eighth of the width counts as height, so long flat ink is not blown up. Ink 480 wide
        // and 30 high counts as 60 high: the scale is 1 instead of 2 and the picture is 529 x 79.
        // Drawn ink is thus at most about 480 px wide and 60 px tall.
        const double scale = kHeight / std::max({box.height(), box.width() / 8.0, 1.0});
        const QSize size(int(box.width() * scale + 2 * kMargin) + 1, int(box.height() * scale + 2 * kMargin) + 1);
        QImage picture(size.boundedTo(QSize(4000, 1000)), QImage::Format_Grayscale8);
        // A new QImage holds undefined pixels, so the white ground has to be laid before drawing.
        picture.fill(255);
        QPainter g(&picture);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(Qt::black, kPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const InkStroke* stroke : all) {
            QPainterPath path;
            for (size_t i = 0; i < stroke->points.size(); ++i) {
                const QPointF p((stroke->points[i].x() - box.left()) * scale + kMargin,
                                (stroke->points[i].y() - box.top()) * scale + kMargin);
                if (i == 0)
                    path.moveTo(p);
                else
                    path.lineTo(p);
            }
            // A path that only moves draws nothing, so a one-point stroke is drawn as a point; the
            // round cap makes it a dot as wide as the pen.
            if (stroke->points.size() == 1)
                g.drawPoint(path.currentPosition());
            else
                g.drawPath(path);
        }
        return picture;
    }

    static inline TesseractEngine* ending = nullptr;
    QString dataFolder;
    TessBaseAPI* api = nullptr;
    bool failed = false;
};
#endif

// Only looks for the model files and loads none of them. The Chinese engine comes before the
// English one when both are there.
InkEngineList MakeInstalledEngines()
{
    InkEngineList engines;
#ifdef VANTORA_HAVE_ZINNIA
    const QString model = FirstExisting({"/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model",
                                         "/usr/lib/zinnia/model/tomoe/handwriting-zh_CN.model"});
    if (!model.isEmpty())
        engines.push_back(std::make_shared<ZinniaEngine>(model));
#endif
#ifdef VANTORA_HAVE_TESSERACT
    const QString data = FirstExisting({"/usr/share/tesseract-ocr/5/tessdata/eng.traineddata",
                                        "/usr/share/tesseract-ocr/4.00/tessdata/eng.traineddata",
                                        "/usr/share/tessdata/eng.traineddata"});
    // Init wants the folder that holds the data and the language name apart, so only the folder of
    // the file found is passed on.
    if (!data.isEmpty())
        engines.push_back(std::make_shared<TesseractEngine>(QFileInfo(data).absolutePath()));
#endif
    return engines;
}

} // namespace

void SetInkEnginesForTests(const InkEngineList* engines)
{
    testEngines = engines;
}

// The installed list is built on the first call that needs it and then kept, so a model installed
// later shows up only after a restart. A test list takes precedence even when the real one has
// been built.
const InkEngineList& InstalledInkEngines()
{
    if (testEngines)
        return *testEngines;
    static const InkEngineList engines = MakeInstalledEngines();
    return engines;
}
