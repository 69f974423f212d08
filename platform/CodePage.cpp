#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// One conversion, the converter opened for it alone (iconv state is per handle). Stops at
// the first sequence the target cannot hold unless `replace` is given.
std::optional<QByteArray> Convert(const char* to, const char* from, const QByteArray& in, const QByteArray* replace)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out;
    std::vector<char> buffer(4096);
    char* src = const_cast<char*>(in.constData());
    size_t left = size_t(in.size());
    bool failed = false;
    while (left > 0) {
        char* dst = buffer.data();
        size_t room = buffer.size();
        const size_t done = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer.data(), qsizetype(buffer.size() - room));
        if (done != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        if (!replace) {
            failed = true;
            break;
        }
        // A byte that starts nothing the source code page knows: one replacement, go on.
        out.append(*replace);
        ++src;
        --left;
    }
    char* dst = buffer.data();
    size_t room = buffer.size();
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buffer.data(), qsizetype(buffer.size() - room));
    iconv_close(cd);
    if (failed)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QByteArray> EncodeGbk(const QString& text)
{
    return Convert("GBK", "UTF-8", text.toUtf8(), nullptr);
}

QString DecodeGbk(const QByteArray& bytes)
{
    static const QByteArray replacement = QString(QChar::ReplacementCharacter).toUtf8();
    const std::optional<QByteArray> utf8 = Convert("UTF-8", "GBK", bytes, &replacement);
    return utf8 ? QString::fromUtf8(*utf8) : QString();
}
