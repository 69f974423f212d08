#include "board/ConvertDocument.h"

#include "platform/ConvertAgent.h"

#include <mutex>

int32_t ConvertDocument(const QString& source, const QString& target)
{
    // One converter for the program's life, made on first use.
    static CConvertAgent agent;
    static std::mutex busy;
    std::lock_guard<std::mutex> lock(busy);
    const int32_t ready = agent.InitAgent(QStringLiteral("DadidIruda Printer"), 60, QString(), QString(), false);
    if (ready != 0)
        return ready;
    return agent.ConvertDoc(source, target);
}
