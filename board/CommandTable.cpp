/*
 * Keeps commands in two ordered maps, one of rows and one of aliases, whose keys do not overlap:
 * Add and Alias each refuse an id found in either. Lookups go through Find, which follows an alias
 * to its row, so running a command and asking for its state agree on the row an id means.
 */
#include "board/CommandTable.h"

CommandId KeyCommand(QKeyCombination chord)
{
    const QKeyCombination plain(chord.keyboardModifiers() & ~Qt::KeypadModifier, chord.key());
    return {CommandSource::Key, 0, int32_t(plain.toCombined())};
}

bool CommandTable::Add(CommandRow row)
{
    if (!row.action || rows.contains(row.id) || aliases.contains(row.id))
        return false;
    const CommandId id = row.id;
    rows.emplace(id, std::move(row));
    return true;
}

bool CommandTable::Alias(CommandId alias, CommandId target)
{
    // An alias given as target is replaced by its row, so links stay one step long: with B linked
    // to A, linking C to B stores C to A, and Find needs a single hop.
    const auto link = aliases.find(target);
    if (link != aliases.end())
        target = link->second;
    if (!rows.contains(target) || rows.contains(alias) || aliases.contains(alias))
        return false;
    aliases.emplace(alias, target);
    return true;
}

const CommandRow* CommandTable::Find(CommandId id) const
{
    const auto link = aliases.find(id);
    const auto it = rows.find(link == aliases.end() ? id : link->second);
    return it == rows.end() ? nullptr : &it->second;
}

bool CommandTable::Run(CommandId id) const
{
    const CommandRow* row = Find(id);
    if (!row || (row->enabled && !row->enabled()))
        return false;
    row->action();
    return true;
}

bool CommandTable::RunKey(QKeyCombination chord) const
{
    const CommandId exact = KeyCommand(chord);
    // A chord that has a row or alias but is disabled does not fall back to the bare key.
    if (Has(exact))
        return Run(exact);
    return Run(KeyCommand(QKeyCombination(chord.key())));
}

bool CommandTable::Has(CommandId id) const
{
    return Find(id) != nullptr;
}

bool CommandTable::IsEnabled(CommandId id) const
{
    const CommandRow* row = Find(id);
    return row && (!row->enabled || row->enabled());
}

bool CommandTable::IsChecked(CommandId id) const
{
    const CommandRow* row = Find(id);
    return row && row->checked && row->checked();
}

std::vector<std::pair<CommandId, CommandId>> CommandTable::Entries() const
{
    std::map<CommandId, CommandId> all = aliases;
    for (const auto& [id, row] : rows)
        all.emplace(id, id);
    return {all.begin(), all.end()};
}
