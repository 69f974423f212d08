/*
 * Gives the tests a private environment and small helpers for files, expected bytes, image colours
 * and locales. PrepareTestEnvironment works through environment variables, so it has to run before
 * the QApplication is made, which picks its platform from them. GermanLocale switches the locale
 * of the whole process for its lifetime, and InEachLocale uses it to run one check twice.
 */
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

void PrepareTestEnvironment()
{
    // A platform set by the caller is kept, so tests can also be run on a real display.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VANTORA_PROGRAM_DIR", VANTORA_PROGRAM_DIR);
    // Without this file, FONTCONFIG_FILE is left as it was.
    const QString fonts = QStringLiteral(VANTORA_PROGRAM_DIR) + QStringLiteral("/fonts/fonts.conf");
    if (QFileInfo::exists(fonts))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
    // Tests never touch the real user's documents, settings or temporary files.
    static QTemporaryDir home;
    // The folder is static so that it lasts until the program ends, when QTemporaryDir deletes it.
    // It was created before TMPDIR changes below, so it doesn't lie inside itself.
    if (home.isValid()) {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + QStringLiteral("/run")));
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        // A runtime folder must be open to its owner alone; Qt complains about looser permissions.
        QFile::setPermissions(home.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TMPDIR", QFile::encodeName(home.path() + QStringLiteral("/tmp")));
        QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    }
}

QString TestDataPath(const QString& name)
{
    return QStringLiteral(VANTORA_TEST_DATA) + u'/' + name;
}

QString TestResultPath(const QString& name)
{
    const QString folder = QStringLiteral(VANTORA_TEST_RESULTS);
    QDir().mkpath(folder);
    return folder + u'/' + name;
}

QByteArray HexBytes(const char* hex)
{
    // Blanks and line feeds are for layout only: "48 65 6C" gives three bytes.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', "").replace('\n', ""));
}

QByteArray StreamText(const char* text)
{
    const int n = int(qstrlen(text));
    QByteArray out;
    // The length counts characters, not bytes, low byte first, and each character follows as two
    // bytes. "AB" gives 02 00 00 00 41 00 42 00, so only text whose characters fit one byte can be
    // spelt this way.
    out.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF)).append(char((n >> 16) & 0xFF)).append(char(n >> 24));
    for (int i = 0; i < n; ++i)
        out.append(text[i]).append(char(0));
    return out;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double ColorShare(const QImage& image, const QRect& rect, QRgb color, int tolerance)
{
    // The share is of the part inside the image: if half of a 10 by 10 rectangle lies outside and
    // 25 pixels match, the result is 25 / 50 = 0.5.
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty())
        return 0.0;
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel must be within the tolerance by itself; alpha is not compared.
            if (std::abs(qRed(p) - qRed(color)) <= tolerance && std::abs(qGreen(p) - qGreen(color)) <= tolerance
                && std::abs(qBlue(p) - qBlue(color)) <= tolerance)
                ++hits;
        }
    }
    return double(hits) / double(r.width() * r.height());
}

// The name of the old locale is kept for the destructor before setlocale changes it. If the German
// locale is missing, setlocale returns null and changes nothing, and active is false.
GermanLocale::GermanLocale() : saved(std::setlocale(LC_ALL, nullptr))
{
    active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

GermanLocale::~GermanLocale()
{
    std::setlocale(LC_ALL, saved.c_str());
}

void InEachLocale(const std::function<void()>& check)
{
    {
        // The inner block ends this trace, so failures of the second run are not labelled with it.
        SCOPED_TRACE("C locale");
        check();
    }
    GermanLocale german;
    // GTEST_SKIP returns from this function only, so the calling test goes on after it. The first
    // run has already been done by then.
    if (!german.active)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    SCOPED_TRACE("de_DE.UTF-8");
    check();
}
