#pragma once
// The two pinyin tables of the program folder, both in the Chinese double-byte code page
// (GBK), written by tools/MakePinyinTables and read by the pinyin renderer:
// - "MapTableHZ.dat", one entry per character: its two-byte code, one separator byte (any
//   value), its reading, a colon. What lies between entries is free (the generator puts a
//   line feed); entries are found by scanning, so their order does not matter.
// - "MapTableDYZ.dat", one word a line: the word, a tab, then the reading of each of its
//   characters, separated by blanks. It decides the characters that read otherwise in a word.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr char kCharacterTableName[] = "MapTableHZ.dat";
inline constexpr char kWordTableName[] = "MapTableDYZ.dat";
// Bytes of a reading: a longer one without a colon is cut there.
inline constexpr int kMaxReadingBytes = 49;
inline constexpr char kEntrySeparator = '\t';
inline constexpr char kReadingEnd = ':';

// The entry of a character as the generator writes it, line feed included; empty when the
// character is no two-byte GBK code or the reading has no GBK form, holds a colon or is
// longer than a reading may be.
QByteArray CharacterEntry(const QString& character, const QString& reading);

// The reading stored for the character (one two-byte GBK character), read as GBK; nothing
// when the table has no entry for it. The first entry wins. A code is matched only where an
// entry starts: never across the bytes of two characters, nor inside a reading (ǎ is the
// GBK code A8A3, which readings hold all the time).
std::optional<QString> FindInCharacterTable(const QByteArray& table, const QString& character);

// One line of the word table; empty when the word or a reading has no GBK form, or the
// readings are not one per character.
QByteArray WordEntry(const QString& word, const QStringList& readings);

struct WordTable {
    QHash<QString, QStringList> words; // the readings of each word's characters, in order
    int longest = 0;                   // characters of the longest word
};
// Lines that hold no tab, a word of fewer than two characters or not one reading per
// character are left out.
WordTable ParseWordTable(const QByteArray& bytes);

// The characters of a text, a surrogate pair counted as one.
QStringList SplitCharacters(const QString& text);
