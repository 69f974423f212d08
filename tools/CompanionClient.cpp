// A companion tool for trying the board's companion channel by hand and from the end-to-end
// script: it sends one message and prints the board's answer (1 taken, 0 refused).
//   vantora_companion_client [--socket PATH] line X0 Y0 X1 Y1
//   vantora_companion_client [--socket PATH] arc SUBKIND CX CY RADIUS START END
//   vantora_companion_client [--socket PATH] circle CX CY RADIUS
//   vantora_companion_client [--socket PATH] formula FILE          a stored formula tree (data kind 101)
//   vantora_companion_client [--socket PATH] payload KIND HEX     any payload of a data kind
//   vantora_companion_client [--socket PATH] bytes HEX            raw bytes, header and all
// Numbers of the radius and angles are sent as the text given ("%f" texts on the wire), so
// damaged values ("nan", "1e30") can be tried too. Exit status: 0 taken, 1 refused, 2 no
// answer, 3 wrong use.
#include "platform/CompanionChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

void PutInt(QByteArray& out, int32_t v)
{
    const auto u = uint32_t(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((u >> shift) & 0xFF));
}

// A number as the board's streams hold it: a count of UTF-16 units, then the units.
void PutNumberText(QByteArray& out, const QString& text)
{
    PutInt(out, int32_t(text.size()));
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
}

bool ToInt(const QString& text, int32_t& v)
{
    bool ok = false;
    v = text.toInt(&ok);
    return ok;
}

int Usage()
{
    std::fputs("usage: vantora_companion_client [--socket PATH] line X0 Y0 X1 Y1 | arc SUBKIND CX CY R START END |"
               " circle CX CY R | formula FILE | payload KIND HEX | bytes HEX\n",
               stderr);
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString socket = CompanionSocketPath();
    if (args.size() >= 2 && args[0] == QLatin1String("--socket")) {
        socket = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return Usage();
    const QString what = args.takeFirst();
    QByteArray message;
    QByteArray payload;
    int32_t v[4] = {};
    if (what == QLatin1String("line") && args.size() == 4) {
        PutInt(payload, 0);
        for (int i = 0; i < 4; ++i) {
            if (!ToInt(args[i], v[i]))
                return Usage();
            PutInt(payload, v[i]);
        }
        message = MakeCompanionFrame(100, payload);
    } else if (what == QLatin1String("arc") && args.size() == 6) {
        if (!ToInt(args[0], v[0]) || !ToInt(args[1], v[1]) || !ToInt(args[2], v[2]))
            return Usage();
        PutInt(payload, 1);
        PutInt(payload, v[0]);
        PutInt(payload, v[1]);
        PutInt(payload, v[2]);
        for (int i = 3; i < 6; ++i)
            PutNumberText(payload, args[i]);
        message = MakeCompanionFrame(100, payload);
    } else if (what == QLatin1String("circle") && args.size() == 3) {
        if (!ToInt(args[0], v[0]) || !ToInt(args[1], v[1]))
            return Usage();
        PutInt(payload, 2);
        PutInt(payload, v[0]);
        PutInt(payload, v[1]);
        PutNumberText(payload, args[2]);
        PutNumberText(payload, QStringLiteral("0.000000"));
        PutNumberText(payload, QStringLiteral("360.000000"));
        message = MakeCompanionFrame(100, payload);
    } else if (what == QLatin1String("formula") && args.size() == 1) {
        // The tree as the formula editor stores it, sent as it is; no more is read than a
        // message may hold (a device file would never end).
        QFile file(args[0]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "vantora_companion_client: cannot read %s\n", qPrintable(args[0]));
            return 3;
        }
        const QByteArray tree = file.read(qint64(kCompanionMaxPayload) + 1);
        if (tree.size() > kCompanionMaxPayload) {
            std::fprintf(stderr, "vantora_companion_client: %s is larger than a message may be\n", qPrintable(args[0]));
            return 3;
        }
        message = MakeCompanionFrame(101, tree);
    } else if (what == QLatin1String("payload") && args.size() == 2) {
        if (!ToInt(args[0], v[0]))
            return Usage();
        message = MakeCompanionFrame(v[0], QByteArray::fromHex(args[1].toLatin1()));
    } else if (what == QLatin1String("bytes") && args.size() == 1) {
        message = QByteArray::fromHex(args[0].toLatin1());
    } else {
        return Usage();
    }
    const std::optional<int32_t> answer = SendCompanionBytes(socket, message);
    if (!answer) {
        std::puts("no answer");
        return 2;
    }
    std::printf("%d\n", *answer);
    return *answer == 1 ? 0 : 1;
}
