#pragma once
// INI files with the private-profile rules the settings and language files were written for:
// sections and keys match without regard to case, the first of duplicates wins, keys and
// values are trimmed, a value wrapped in one pair of matching quotes loses them, and every
// write goes straight to the file. A write changes only its own line: every other section,
// key, comment, blank line and line ending stays byte for byte, and the file keeps the
// encoding it was read in (UTF-8, with or without BOM, or UTF-16 with BOM; new files UTF-8).
// Not QSettings: that reorders, escapes and rewrites files of its own shape.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class IniFile {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 };

    // Reads path; a missing file reads as empty (and is created by the first write).
    // Fails only for a file that exists but cannot be read: such a file is never written.
    bool Read(const QString& path);
    // Parses text held in memory (tests, fixtures).
    void SetText(const QString& text, Encoding encoding = Encoding::Utf8);
    // Writes the whole file through a temporary file renamed over the old one.
    bool Write(const QString& path) const;

    // The value as it would be returned; found tells whether the key exists.
    QString Value(const QString& section, const QString& key, bool* found = nullptr) const;
    QStringList SectionNames() const;
    QStringList KeyNames(const QString& section) const;
    QStringList Entries(const QString& section) const; // "key=value", file order
    bool HasSection(const QString& section) const;

    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveKey(const QString& section, const QString& key);
    void RemoveSection(const QString& section);

    QString Text() const;
    Encoding TextEncoding() const { return encoding; }

    static QString DecodeBytes(const QByteArray& bytes, Encoding* encoding);
    static QByteArray EncodeText(const QString& text, Encoding encoding);

private:
    struct Entry {
        QString key;
        QString value;
        int line;
    };
    struct Section {
        QString name;
        int line;                   // the header line
        int lastContentLine;        // the last key line of the section (or the header)
        std::vector<Entry> entries;
    };

    void Parse();
    const Section* FindSection(const QString& name) const;
    const Entry* FindEntry(const Section& section, const QString& key) const;
    QString LineEnding() const;

    QStringList lines;              // each with its own line ending, as read
    std::vector<Section> sections;
    Encoding encoding = Encoding::Utf8;
};

// The private-profile calls over files on disk. Reads are served from a small cache that
// is checked against the file's size and modification time, so frequent lookups (language
// texts) do not parse the file each time. All calls are safe from any thread.

// The value of key in section; defaultValue (with trailing blanks removed) when the file,
// the section or the key is missing.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& path);
// The value read as a "%d" number; defaultValue when the key is missing or empty.
int32_t GetPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue, const QString& path);
// Writes key=value into section, creating the section at the end and the file when needed.
// False when the file cannot be read back or written; the old file then stays as it was.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);
bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& path);
bool DeletePrivateProfileSection(const QString& section, const QString& path);
// Section names in file order; the "key=value" lines of one section (trimmed, comments left out).
QStringList GetPrivateProfileSectionNames(const QString& path);
QStringList GetPrivateProfileSection(const QString& section, const QString& path);
QStringList GetPrivateProfileKeys(const QString& section, const QString& path);
