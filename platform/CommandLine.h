#pragma once
// The board reads its command line as one text, as Windows hands it over: a pen word as it
// is, a document path inside double quotes. Linux passes plain arguments; this turns them
// into that text so the board's own rules apply unchanged.

#include <QString>
#include <QStringList>

// arguments without the program name
QString BoardCommandLine(const QStringList& arguments);
