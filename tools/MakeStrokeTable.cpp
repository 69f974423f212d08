// Writes the stroke table of the program folder, "StrokeOrder.dat", from the npm package
// hanzi-writer-data: the Kai glyphs (AR PL KaitiM GB, by way of the Make Me a Hanzi project)
// split into their strokes in writing order, one JSON file per character holding each
// stroke's outline as SVG path text in a 1024-unit box with y pointing up from 124 units
// above the box's bottom. The outlines are turned into the table's cubic outlines with y
// pointing down, and the package's licence is kept beside the table as ARPHICPL.TXT.
// Usage: MakeStrokeTable <program folder> <hanzi-writer-data package folder>
#include "subjects/StrokeTable.h"
#include "tools/GeneratorSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

namespace {

const char* const kTool = "MakeStrokeTable";
// The data's y axis points up from this far below the box's top.
constexpr double kBaseline = 900.0;

QPointF Flip(double x, double y)
{
    return QPointF(x, kBaseline - y);
}

// Absolute M, L, Q, C and Z commands, as the package writes them; false on anything else.
bool ParseOutline(const QString& text, QPainterPath& path)
{
    static const QRegularExpression token(QStringLiteral("[MLQCZmlqcz]|-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?"));
    QStringList tokens;
    for (auto it = token.globalMatch(text); it.hasNext();)
        tokens << it.next().captured();
    qsizetype i = 0;
    const auto number = [&](double& v) {
        if (i >= tokens.size() || tokens[i][0].isLetter())
            return false;
        bool ok = false;
        v = tokens[i++].toDouble(&ok);
        return ok;
    };
    const auto point = [&](QPointF& p) {
        double x = 0, y = 0;
        if (!number(x) || !number(y))
            return false;
        p = Flip(x, y);
        return true;
    };
    while (i < tokens.size()) {
        const QChar command = tokens[i++][0];
        QPointF a, b, c;
        switch (command.unicode()) {
        case 'M':
            if (!point(a))
                return false;
            path.moveTo(a);
            break;
        case 'L':
            if (!point(a))
                return false;
            path.lineTo(a);
            break;
        case 'Q':
            if (!point(a) || !point(b))
                return false;
            path.quadTo(a, b);
            break;
        case 'C':
            if (!point(a) || !point(b) || !point(c))
                return false;
            path.cubicTo(a, b, c);
            break;
        case 'Z': path.closeSubpath(); break;
        default: return false;
        }
    }
    return path.elementCount() > 1;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    return SaveBytes(path, bytes, kTool);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> <hanzi-writer-data package folder>\n", kTool);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QDir package(QString::fromLocal8Bit(argv[2]));
    QFile licence(package.filePath(QStringLiteral("ARPHICPL.TXT")));
    QFile about(package.filePath(QStringLiteral("package.json")));
    if (!licence.open(QIODevice::ReadOnly) || !about.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s holds no ARPHICPL.TXT or package.json\n", kTool, qPrintable(package.path()));
        return 1;
    }
    const QString version = QJsonDocument::fromJson(about.readAll()).object().value(QStringLiteral("version")).toString();

    std::map<char32_t, std::vector<QPainterPath>> characters;
    QStringList refused;
    for (const QString& name : package.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString stem = name.chopped(5);
        const QList<uint> codes = stem.toUcs4();
        if (codes.size() != 1 || codes[0] < 0x2E80)
            continue; // package.json and the like
        QFile file(package.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            refused << stem;
            continue;
        }
        const QJsonArray strokes = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("strokes")).toArray();
        std::vector<QPainterPath> outlines;
        bool ok = !strokes.isEmpty();
        for (const QJsonValue& stroke : strokes) {
            QPainterPath path;
            ok = ok && ParseOutline(stroke.toString(), path);
            outlines.push_back(path);
        }
        if (!ok) {
            refused << stem;
            continue;
        }
        characters[char32_t(codes[0])] = std::move(outlines);
    }
    if (characters.empty()) {
        std::fprintf(stderr, "%s: %s gave no characters\n", kTool, qPrintable(package.path()));
        return 1;
    }
    // The licence asks a changed file to say how and when it was changed.
    const QString notice =
        QStringLiteral("Strokes of the Kai glyphs of AR PL KaitiM GB (Arphic Technology), split into strokes in writing "
                       "order by the Make Me a Hanzi project and published as the npm package hanzi-writer-data %1. "
                       "Converted on %2 by tools/MakeStrokeTable of Vantora from its SVG outlines into this table's "
                       "cubic outlines with y pointing down; nothing else was changed. Distributed under the Arphic "
                       "Public License: see ARPHICPL.TXT beside this file.")
            .arg(version, QDate::currentDate().toString(Qt::ISODate));
    const QByteArray table = WriteStrokeTable(notice, characters);
    if (table.isEmpty()) {
        std::fprintf(stderr, "%s: a stroke lies outside what the table can hold\n", kTool);
        return 1;
    }
    if (!Write(folder + u'/' + QString::fromLatin1(kStrokeTableName), table) ||
        !Write(folder + QStringLiteral("/ARPHICPL.TXT"), licence.readAll()))
        return 1;
    std::printf("%s: %zu characters of hanzi-writer-data %s\n", kTool, characters.size(), qPrintable(version));
    for (const QString& c : refused)
        std::printf("%s: left out, its outlines did not read: %s\n", kTool, qPrintable(c));
    return 0;
}
