/*
 * Prepares a converter agent before each conversion and then runs the requested one on it, handing
 * back the agent's result code.
 */
#include "board/ConvertDocument.h"

#include "platform/ConvertAgent.h"

#include <mutex>

namespace {

// One converter for the program's life, made on first use, and one conversion at a time.
template <typename Convert> int32_t WithConverter(Convert convert)
{
    static CConvertAgent agent;
    static std::mutex busy;
    std::lock_guard<std::mutex> lock(busy);
    const int32_t ready = agent.InitAgent(QStringLiteral("DadidIruda Printer"), 60, QString(), QString(), false);
    // A failed preparation ends the call with its own code, and the conversion is not tried.
    if (ready != 0)
        return ready;
    return convert(agent);
}

} // namespace

int32_t ConvertDocument(const QString& source, const QString& target, const ConvertProgress& progress)
{
    // Capturing by reference is enough, since the conversion runs before this call returns.
    return WithConverter([&](CConvertAgent& agent) { return agent.ConvertDoc(source, target, progress); });
}

int32_t ConvertDocumentToPdf(const QString& source, const QString& targetPdf)
{
    return WithConverter([&](CConvertAgent& agent) { return agent.ConvertToPdf(source, targetPdf); });
}
