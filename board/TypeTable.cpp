/*
 * Holds one process-wide table of rows, reached by number through an array and in number order
 * through a vector. Both keep pointers to the registered rows, not copies, so the rows must
 * outlive the table's use. Registration comes first, then the check and lookups; a broken rule
 * ends the program through qFatal.
 */
#include "board/TypeTable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Filled once at start-up on the interface thread, before any other thread runs; read-only
// after that, so readers on the band threads need no lock.
struct KindTable {
    std::array<const TypeRow*, kTypeNumberLimit> byNumber{};
    std::vector<const TypeRow*> ordered;
};

KindTable& Kinds()
{
    static KindTable table;
    return table;
}

} // namespace

void RegisterKinds(std::span<const TypeRow> rows)
{
    KindTable& table = Kinds();
    for (const TypeRow& row : rows) {
        if (row.number < 0 || row.number >= kTypeNumberLimit || !row.name)
            qFatal("kind table: a row with number %d is outside the type numbers or has no name", int(row.number));
        if (const TypeRow* held = table.byNumber[size_t(row.number)])
            qFatal("kind table: number %d has two rows, %s and %s", int(row.number), held->name, row.name);
        table.byNumber[size_t(row.number)] = &row;
        // Inserting before the first greater number keeps the list sorted whatever order libraries
        // register in: 9, then 1, gives 1, 9.
        table.ordered.insert(std::upper_bound(table.ordered.begin(), table.ordered.end(), &row,
                                              [](const TypeRow* a, const TypeRow* b) { return a->number < b->number; }),
                             &row);
    }
}

void CheckKinds(std::span<const int32_t> required)
{
    const KindTable& table = Kinds();
    for (int32_t number : required) {
        // A number out of range counts as missing instead of indexing past the array.
        const TypeRow* row = number >= 0 && number < kTypeNumberLimit ? table.byNumber[size_t(number)] : nullptr;
        if (!row || !row->make)
            qFatal("kind table: object type %d is built but this program has no maker for it; the library that "
                   "defines it did not register its kinds (install them with InstallKinds at start-up)",
                   int(number));
    }
    // The opposite direction: a maker whose number the list lacks is an error too, while a row
    // without a maker passes.
    for (const TypeRow* row : table.ordered)
        if (row->make && std::find(required.begin(), required.end(), row->number) == required.end())
            qFatal("kind table: %s (type %d) has a maker but is not listed among the built types", row->name,
                   int(row->number));
}

void CheckKinds()
{
    CheckKinds(kBuiltTypes);
}

const TypeRow* FindTypeRow(int32_t number)
{
    const KindTable& table = Kinds();
    if (table.ordered.empty())
        qFatal("kind table: an object type was looked up before the kinds were installed");
    if (number < 0 || number >= kTypeNumberLimit)
        return nullptr;
    return table.byNumber[size_t(number)];
}

std::span<const TypeRow* const> TypeRows()
{
    // Registering more rows may move the vector's storage, so a span must not be kept across
    // RegisterKinds.
    return Kinds().ordered;
}
