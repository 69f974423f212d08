#pragma once
// Shared helpers of the test programs.

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

// Sets QT_QPA_PLATFORM, VANTORA_PROGRAM_DIR, FONTCONFIG_FILE and a private HOME before
// the application object exists.
void PrepareTestEnvironment();

// A fixture file from tests/data.
QString TestDataPath(const QString& name);
// Where a test keeps a picture for a person to look at after the run: test-results/ of the
// build folder (made when missing).
QString TestResultPath(const QString& name);

// Bytes given as hex text ("6B 2C 33 01"), for hand-made byte fixtures.
QByteArray HexBytes(const char* hex);

// An ASCII text as the data stream stores strings (and "%f"/"%d" numbers), spelled out
// independently of the stream: int32 count, then each UTF-16 unit low byte first.
QByteArray StreamText(const char* text);

// The whole file ("" when it cannot be read); the file written whole (false when it cannot be).
QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// Fraction of pixels of colour c (within tolerance per channel) inside rect.
double ColorShare(const QImage& image, const QRect& rect, QRgb color, int tolerance = 40);

// The C library's locale is de_DE.UTF-8 (a decimal comma) while this lives, and what it was
// again afterwards; active is false where that locale is not installed.
class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    bool active = false;

private:
    std::string saved;
};

// Runs check in the C locale, then again under de_DE.UTF-8 where it is installed, each
// under a trace that names the locale: number texts must not follow the process locale.
void InEachLocale(const std::function<void()>& check);
