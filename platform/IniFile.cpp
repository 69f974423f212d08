/*
 * Reads and edits INI text while keeping untouched lines as they were, comments and line endings
 * included. IniFile holds the lines as the master copy; Parse derives from them an index of
 * sections and entries that refer to lines by number, so each edit changes the lines and then
 * parses again. The free functions at the end work on paths: readers share a small cache of parsed
 * files, while writers drop the cached copy, read the file afresh, edit it and write it back. One
 * mutex guards both routes.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <map>
#include <mutex>

namespace {

QString StripLineEnd(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && (line[n - 1] == u'\n' || line[n - 1] == u'\r'))
        --n;
    return line.left(n);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value wrapped in one pair of matching quotes is read without them.
QString Unquote(const QString& value)
{
    // The length test keeps a lone quote character from being matched with itself.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Keys and values are single lines: a line break would split one entry into two.
QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Splits text into lines that keep their own endings ("\r\n", "\n" or a lone "\r").
QStringList SplitKeepingEndings(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            // "\r\n" counts as one ending, so "a\r\nb" gives "a\r\n" and "b". Nothing is dropped,
            // and Text() can restore the input by joining the lines.
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out.append(text.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    // The last line may have no ending; text that ends in a line break adds no empty line here.
    if (start < n)
        out.append(text.mid(start));
    return out;
}

} // namespace

QString IniFile::DecodeBytes(const QByteArray& bytes, Encoding* encoding)
{
    // The byte order mark is skipped so that it does not become part of the first line, where it
    // would hide a leading "[".
    auto decode = [&](QStringConverter::Encoding e, int skip) {
        QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(bytes).sliced(skip)));
    };
    if (bytes.startsWith("\xFF\xFE")) {
        *encoding = Encoding::Utf16LE;
        return decode(QStringConverter::Utf16LE, 2);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        *encoding = Encoding::Utf16BE;
        return decode(QStringConverter::Utf16BE, 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = Encoding::Utf8Bom;
        return decode(QStringConverter::Utf8, 3);
    }
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. This test comes before Latin-1 because Latin-1 accepts any bytes and would never
    // fail.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder does its work when its result is converted to QString, so the type is spelled
    // out: with auto, hasError would be asked before anything was decoded.
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        *encoding = Encoding::Utf8;
        return text;
    }
    // Not UTF-8: an old single-byte file; every byte stays a character.
    *encoding = Encoding::Latin1;
    return QString::fromLatin1(bytes);
}

QByteArray IniFile::EncodeText(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LE: {
        // The encoder adds no byte order mark by default, so it is put in front by hand;
        // DecodeBytes recognises the file by it next time.
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
    }
    case Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(encoder(text));
    }
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Latin1: {
        // Latin-1 covers code units up to 0xFF. One character beyond that turns the whole file
        // into UTF-8, which DecodeBytes then recognises on the next read.
        const bool fits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
        if (fits)
            return text.toLatin1();
        return text.toUtf8(); // a value that the old code page cannot hold is not thrown away
    }
    case Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}

bool IniFile::Read(const QString& path)
{
    QFile file(path);
    // A missing file reads as an empty one and counts as success, which lets EditFile create it.
    // Real failures return false before the current contents are touched.
    if (!file.exists()) {
        SetText(QString());
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    Encoding e = Encoding::Utf8;
    const QString text = DecodeBytes(bytes, &e);
    SetText(text, e);
    return true;
}

void IniFile::SetText(const QString& text, Encoding e)
{
    encoding = e;
    lines = SplitKeepingEndings(text);
    // The index must be rebuilt whenever lines change, as its line numbers refer to them.
    Parse();
}

bool IniFile::Write(const QString& path) const
{
    return WriteFileAtomically(path, EncodeText(Text(), encoding));
}

QString IniFile::Text() const
{
    return lines.join(QString());
}

void IniFile::Parse()
{
    // Pointers from FindSection and FindEntry point into this vector and are invalid after this
    // call.
    sections.clear();
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString content = StripLineEnd(lines[i]).trimmed();
        if (content.isEmpty() || content.startsWith(u';'))
            continue;
        if (content.startsWith(u'[')) {
            // The last bracket closes the name, so "[a]b]" is named "a]b". Without one, the rest
            // of the line is the name.
            const qsizetype close = content.lastIndexOf(u']');
            const QString name = (close > 0 ? content.mid(1, close - 1) : content.mid(1)).trimmed();
            sections.push_back(Section{name, i, i, {}});
            continue;
        }
        if (sections.empty())
            continue; // lines before the first section belong to no section
        Section& s = sections.back();
        s.lastContentLine = i;
        // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c". A line without
        // one is no entry but still counts as content.
        const qsizetype eq = content.indexOf(u'=');
        if (eq < 0)
            continue;
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        s.entries.push_back(Entry{content.left(eq).trimmed(), Unquote(content.mid(eq + 1).trimmed()), i});
    }
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    // Names are compared without regard to case, and the first of several equal sections wins;
    // later ones are not searched.
    for (const Section& s : sections) {
        if (SameName(s.name, name))
            return &s;
    }
    return nullptr;
}

const IniFile::Entry* IniFile::FindEntry(const Section& section, const QString& key) const
{
    for (const Entry& e : section.entries) {
        if (SameName(e.key, key))
            return &e;
    }
    return nullptr;
}

QString IniFile::LineEnding() const
{
    // The first line ending in "\n" decides the style for added lines. "\r\n" is tested first
    // because it ends in "\n" too; text with neither gets "\r\n".
    for (const QString& line : lines) {
        if (line.endsWith(u"\r\n"))
            return QStringLiteral("\r\n");
        if (line.endsWith(u'\n'))
            return QStringLiteral("\n");
    }
    return QStringLiteral("\r\n");
}

QString IniFile::Value(const QString& section, const QString& key, bool* found) const
{
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, key) : nullptr;
    // Tells a key with an empty value from a missing key, as both return an empty string.
    if (found)
        *found = e != nullptr;
    return e ? e->value : QString();
}

QStringList IniFile::SectionNames() const
{
    QStringList names;
    for (const Section& s : sections)
        names.append(s.name);
    return names;
}

QStringList IniFile::KeyNames(const QString& section) const
{
    QStringList names;
    if (const Section* s = FindSection(section)) {
        for (const Entry& e : s->entries)
            names.append(e.key);
    }
    return names;
}

QStringList IniFile::Entries(const QString& section) const
{
    QStringList out;
    if (const Section* s = FindSection(section)) {
        // Values appear as parsed, without their outer quotes, and in file order.
        for (const Entry& e : s->entries)
            out.append(e.key + u'=' + e.value);
    }
    return out;
}

bool IniFile::HasSection(const QString& section) const
{
    return FindSection(section) != nullptr;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    // Taken before any line is added, so the existing text sets the style.
    const QString eol = LineEnding();
    // Gives a line its missing ending. Otherwise a key added after a final "a=1" would run into it
    // as "a=1b=2".
    auto terminateLine = [&](int index) {
        if (index >= 0 && index < int(lines.size()) && StripLineEnd(lines[index]) == lines[index])
            lines[index] += eol;
    };
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value);
    if (const Section* s = FindSection(section)) {
        if (const Entry* e = FindEntry(*s, cleanKey)) {
            const QString& old = lines[e->line];
            // The old ending is copied out before the line is replaced, and the key keeps the
            // spelling the file already uses.
            const QString ending = old.mid(StripLineEnd(old).size());
            lines[e->line] = e->key + u'=' + cleanValue + ending;
        } else {
            const int after = s->lastContentLine;
            terminateLine(after);
            lines.insert(after + 1, cleanKey + u'=' + cleanValue + eol);
        }
    } else {
        if (!lines.isEmpty()) {
            terminateLine(int(lines.size()) - 1);
            // A new section is set off by one blank line, unless the file already ends in one.
            // After a final "a=1" the lines added are an empty one, "[T]" and "k=v".
            if (!StripLineEnd(lines.back()).trimmed().isEmpty())
                lines.append(eol);
        }
        lines.append(u'[' + OneLine(section).trimmed() + u']' + eol);
        lines.append(cleanKey + u'=' + cleanValue + eol);
    }
    // Comes last because s and e above point into the index this rebuilds.
    Parse();
}

void IniFile::RemoveKey(const QString& section, const QString& key)
{
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, key) : nullptr;
    if (!e)
        return;
    // The line goes with its ending, and later line numbers shift, hence the new parse. Only the
    // first match is removed; a second entry of that name is then the one found.
    lines.removeAt(e->line);
    Parse();
}

void IniFile::RemoveSection(const QString& section)
{
    for (size_t i = 0; i < sections.size(); ++i) {
        if (!SameName(sections[i].name, section))
            continue;
        const int first = sections[i].line;
        const int end = i + 1 < sections.size() ? sections[i + 1].line : int(lines.size());
        lines.remove(first, end - first);
        Parse();
        // Parse has replaced the sections being looped over, so the loop must end here.
        return;
    }
}

namespace {

struct CachedFile {
    // -1 marks a file that did not exist, which keeps it apart from an empty file of size 0.
    qint64 size = -1;
    QDateTime modified;
    IniFile file;
};

std::mutex& CacheMutex()
{
    // Created on first use, so it is ready even when called during another object's static
    // initialisation.
    static std::mutex m;
    return m;
}

std::map<QString, CachedFile>& Cache()
{
    static std::map<QString, CachedFile> cache;
    return cache;
}

// The parsed file, re-read when it changed on disk. Call with the cache mutex held.
const IniFile& CachedRead(const QString& path)
{
    // Size and time are taken before reading. If the file changes in between, the stored stamp is
    // the older one and the next call reads again.
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end() && it->second.size == size && it->second.modified == modified)
        return it->second.file;
    // Limits the cache to 16 files by starting over. References handed out earlier die here, which
    // is why callers must finish with them before releasing the mutex.
    if (cache.size() >= 16)
        cache.clear();
    CachedFile entry;
    entry.size = size;
    entry.modified = modified;
    // An unreadable file is cached as empty until its size or time changes.
    if (!entry.file.Read(path))
        entry.file.SetText(QString());
    CachedFile& slot = cache[path];
    slot = std::move(entry);
    return slot.file;
}

template <typename Edit>
bool EditFile(const QString& path, Edit edit)
{
    // Held from reading to writing, so edits from two threads cannot overwrite each other.
    std::lock_guard<std::mutex> lock(CacheMutex());
    // Changing "a=1" to "a=2" keeps the size and may fall within the same time stamp, so the
    // cached copy is dropped rather than left to the comparison in CachedRead.
    Cache().erase(path);
    IniFile file;
    // A file that exists but cannot be read stops the edit; going on would replace it with only
    // the new entry.
    if (!file.Read(path))
        return false;
    const QString before = file.Text();
    edit(file);
    // An edit that changes nothing leaves the file alone and succeeds, such as deleting an absent
    // key. A missing file is written in any case.
    if (file.Text() == before && QFileInfo::exists(path))
        return true;
    return file.Write(path);
}

} // namespace

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& path)
{
    std::lock_guard<std::mutex> lock(CacheMutex());
    bool found = false;
    const QString value = CachedRead(path).Value(section, key, &found);
    if (found)
        return value;
    // Only the default loses its trailing blanks, leading ones stay: "  x  " gives "  x".
    qsizetype n = defaultValue.size();
    while (n > 0 && defaultValue[n - 1].isSpace())
        --n;
    return defaultValue.left(n);
}

int32_t GetPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue, const QString& path)
{
    // No lock is taken here because GetPrivateProfileString takes it, and std::mutex cannot be
    // locked twice by one thread. The empty default makes a missing key and an empty value both
    // yield defaultValue; other text goes to ParseLongPrefix.
    const QString text = GetPrivateProfileString(section, key, QString(), path);
    if (text.isEmpty())
        return defaultValue;
    return ParseLongPrefix(text);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path)
{
    return EditFile(path, [&](IniFile& f) { f.SetValue(section, key, value); });
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& path)
{
    return EditFile(path, [&](IniFile& f) { f.RemoveKey(section, key); });
}

bool DeletePrivateProfileSection(const QString& section, const QString& path)
{
    return EditFile(path, [&](IniFile& f) { f.RemoveSection(section); });
}

QStringList GetPrivateProfileSectionNames(const QString& path)
{
    std::lock_guard<std::mutex> lock(CacheMutex());
    // The list is built as a copy while the lock is still held, so it outlives the cached entry.
    return CachedRead(path).SectionNames();
}

QStringList GetPrivateProfileSection(const QString& section, const QString& path)
{
    std::lock_guard<std::mutex> lock(CacheMutex());
    return CachedRead(path).Entries(section);
}

QStringList GetPrivateProfileKeys(const QString& section, const QString& path)
{
    std::lock_guard<std::mutex> lock(CacheMutex());
    return CachedRead(path).KeyNames(section);
}
