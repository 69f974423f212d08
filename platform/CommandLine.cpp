/*
 * Puts every argument in double quotes except the three pen words, which must match exactly, case
 * included.
 */
#include "platform/CommandLine.h"

QString BoardCommandLine(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& arg : arguments) {
        if (arg == u"PenRed" || arg == u"PenBlack" || arg == u"PenBlue")
            parts << arg;
        else
            parts << u'"' + arg + u'"';
    }
    return parts.join(u' ');
}
