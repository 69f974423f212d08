// Writes the pinyin tables of the program folder from freely licensed dictionaries, with
// their licences beside them:
// - "MapTableHZ.dat" from the character dictionary of the Debian package
//   golang-github-mozillazg-go-pinyin-dev (tone-marked readings, most common first): each
//   character with a two-byte GBK code gets its most common reading that GBK can hold;
// - "MapTableDYZ.dat" from the phrase dictionary of the npm package pinyin: each word whose
//   characters and readings GBK can hold, the first reading of each character.
// What could not be written is told on the standard output.
// Usage: MakePinyinTables <program folder> <pinyin_dict.go> <its copyright file> <npm pinyin package folder>
#include "subjects/PinyinTables.h"
#include "tools/GeneratorSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>

namespace {

const char* const kTool = "MakePinyinTables";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", kTool, qPrintable(path));
        return {};
    }
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    return SaveBytes(path, bytes, kTool);
}

// Code point → its readings, most common first, as the Go dictionary lists them.
std::map<char32_t, QStringList> ReadCharacterDictionary(const QByteArray& source)
{
    std::map<char32_t, QStringList> readings;
    static const QRegularExpression entry(QStringLiteral("^\\s*0x([0-9A-Fa-f]+):\\s*\"([^\"]*)\""));
    for (const QString& line : QString::fromUtf8(source).split(u'\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch())
            readings[char32_t(m.captured(1).toUInt(nullptr, 16))] = m.captured(2).split(u',', Qt::SkipEmptyParts);
    }
    return readings;
}

struct Phrase {
    QString word;
    QStringList readings; // the first of each character's
};

// The entries of `phrases_dict` in the package's CommonJS build: lines of
// "word": [["reading", ...], ...],
std::vector<Phrase> ReadPhraseDictionary(const QByteArray& source)
{
    std::vector<Phrase> phrases;
    const QString text = QString::fromUtf8(source);
    const qsizetype start = text.indexOf(QStringLiteral("const phrases_dict = {"));
    if (start < 0)
        return phrases;
    const qsizetype end = text.indexOf(QStringLiteral("\n};"), start);
    static const QRegularExpression entry(QStringLiteral("^\\s*\"([^\"]+)\":\\s*\\[(.*)\\],?\\s*$"));
    static const QRegularExpression group(QStringLiteral("\\[\\s*\"([^\"]*)\""));
    for (const QString& line : text.mid(start, end < 0 ? -1 : end - start).split(u'\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        Phrase phrase{m.captured(1), {}};
        for (auto it = group.globalMatch(m.captured(2)); it.hasNext();)
            phrase.readings.append(it.next().captured(1));
        phrases.push_back(std::move(phrase));
    }
    return phrases;
}

QByteArray MitNotice(const QByteArray& packageJson)
{
    static const QRegularExpression field(QStringLiteral("\"(name|version|author|license|homepage)\":\\s*\"([^\"]*)\""));
    QString about;
    for (auto it = field.globalMatch(QString::fromUtf8(packageJson)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        about += m.captured(1) + QStringLiteral(": ") + m.captured(2) + u'\n';
    }
    // The package names its licence in package.json and ships no licence file: the MIT
    // licence it names follows in full.
    return (QStringLiteral("MapTableDYZ.dat is made from the phrase dictionary of this npm package:\n") + about +
            QStringLiteral("\nThe MIT License (MIT)\n\n"
                           "Copyright (c) the authors of the package named above\n\n"
                           "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
                           "software and associated documentation files (the \"Software\"), to deal in the Software "
                           "without restriction, including without limitation the rights to use, copy, modify, merge, "
                           "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons "
                           "to whom the Software is furnished to do so, subject to the following conditions:\n\n"
                           "The above copyright notice and this permission notice shall be included in all copies or "
                           "substantial portions of the Software.\n\n"
                           "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
                           "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
                           "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
                           "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
                           "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER "
                           "DEALINGS IN THE SOFTWARE.\n"))
        .toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <program folder> <pinyin_dict.go> <copyright> <npm pinyin package>\n", kTool);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString package = QString::fromLocal8Bit(argv[4]);
    const QByteArray dictionary = ReadAll(QString::fromLocal8Bit(argv[2]));
    const QByteArray copyright = ReadAll(QString::fromLocal8Bit(argv[3]));
    const QByteArray phraseSource = ReadAll(package + QStringLiteral("/lib/cjs/pinyin.js"));
    const QByteArray packageJson = ReadAll(package + QStringLiteral("/package.json"));
    if (dictionary.isEmpty() || copyright.isEmpty() || phraseSource.isEmpty() || packageJson.isEmpty())
        return 1;

    const std::map<char32_t, QStringList> characters = ReadCharacterDictionary(dictionary);
    QByteArray characterTable;
    int written = 0, outsideGbk = 0;
    QStringList secondChoice, noReading, partlyOutsideGbk;
    for (const auto& [code, readings] : characters) {
        const QString character = QString::fromUcs4(&code, 1);
        if (CharacterEntry(character, QStringLiteral("a")).isEmpty()) {
            ++outsideGbk; // no two-byte GBK code: no text in the code page can hold it
            continue;
        }
        for (const QString& reading : readings)
            if (CharacterEntry(character, reading).isEmpty()) {
                partlyOutsideGbk << character + u' ' + readings.join(u',');
                break;
            }
        QByteArray entry;
        for (const QString& reading : readings) {
            entry = CharacterEntry(character, reading);
            if (!entry.isEmpty()) {
                if (reading != readings.front())
                    secondChoice << character + u' ' + readings.join(u',') + QStringLiteral(" -> ") + reading;
                break;
            }
        }
        if (entry.isEmpty()) {
            noReading << character + u' ' + readings.join(u',');
            continue;
        }
        characterTable += entry;
        ++written;
    }

    const std::vector<Phrase> phrases = ReadPhraseDictionary(phraseSource);
    QByteArray wordTable;
    int words = 0, wordsLeftOut = 0;
    for (const Phrase& phrase : phrases) {
        const QByteArray line = WordEntry(phrase.word, phrase.readings);
        if (line.isEmpty()) {
            ++wordsLeftOut;
            continue;
        }
        wordTable += line;
        ++words;
    }
    if (written == 0 || words == 0) {
        std::fprintf(stderr, "%s: the dictionaries gave no entries\n", kTool);
        return 1;
    }

    if (!WriteAll(folder + u'/' + QString::fromLatin1(kCharacterTableName), characterTable) ||
        !WriteAll(folder + QStringLiteral("/MapTableHZ.LICENSE.txt"), copyright) ||
        !WriteAll(folder + u'/' + QString::fromLatin1(kWordTableName), wordTable) ||
        !WriteAll(folder + QStringLiteral("/MapTableDYZ.LICENSE.txt"), MitNotice(packageJson)))
        return 1;

    std::printf("%s: %d characters (%d without a two-byte GBK code left out), %d words (%d that GBK cannot hold left out)\n",
                kTool, written, outsideGbk, words, wordsLeftOut);
    for (const QString& s : partlyOutsideGbk)
        std::printf("%s: a reading has no GBK form: %s\n", kTool, qPrintable(s));
    for (const QString& s : secondChoice)
        std::printf("%s: most common reading has no GBK form, the next is taken: %s\n", kTool, qPrintable(s));
    for (const QString& s : noReading)
        std::printf("%s: no reading GBK can hold, left out: %s\n", kTool, qPrintable(s));
    return 0;
}
