#include "platform/TextCodecs.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

// Where Qt was built without the code pages, the system's converter does the work.
QByteArray IconvConvert(const QByteArray& bytes, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    QByteArray in = bytes;
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (result == size_t(-1) && errno != E2BIG) {
            // A byte that is none of the code page: marked, then the rest.
            out.append("\xEF\xBF\xBD");
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

QString DecodeGbk(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    if (decoder.isValid())
        return decoder.decode(bytes);
    return QString::fromUtf8(IconvConvert(bytes, "UTF-8", "GBK"));
}
