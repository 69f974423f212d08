/*
 * Gathers pointer strokes as ink and passes all of it to the current engine for reading. Engines
 * come from the source function, fetched by Init or on first need by the name methods. Recognize
 * needs an engine set by Init, SelectRecognizer or UseRecognizer, and ink piles up over strokes
 * until ClearInk or Release.
 */
#include "exchange/CHWRecognizer.h"

CHWRecognizer::CHWRecognizer() : CHWRecognizer(&InstalledInkEngines) {}

CHWRecognizer::CHWRecognizer(std::function<InkEngineList()> engines) : source(std::move(engines)) {}

CHWRecognizer::~CHWRecognizer()
{
    Release();
}

int CHWRecognizer::Init(QObject* target)
{
    if (!target)
        return 0;
    window = target;
    // Calling an empty std::function would throw, so a missing source counts as no engines.
    engines = source ? source() : InkEngineList();
    current.reset();
    for (const auto& engine : engines)
        if (engine && !engine->Languages().isEmpty()) {
            current = engine;
            break;
        }
    if (!current)
        return 0;
    ready = true;
    return 1;
}

int CHWRecognizer::SetCollectionMode(int kind)
{
    // The kept mode swaps the first two kinds: SetCollectionMode(1) makes GetCollectionMode return
    // 2, 2 gives 1, and 5 gives 0.
    collectionMode = kind == 1 ? 2 : kind == 2 ? 1 : 0;
    return 0;
}

bool CHWRecognizer::Recognize(QStringList& alternates)
{
    if (!current || ink.empty())
        return false;
    const QStringList read = current->Recognize(ink, maxAlternates);
    for (qsizetype i = 0; i < read.size() && i < maxAlternates; ++i)
        alternates << read[i];
    // True means an engine was asked, not that it read something: the list may have gained no
    // entries.
    return true;
}

int CHWRecognizer::GetRecognizerNames(QStringList& names)
{
    // Lets names be listed before Init and after Release, which empties the list.
    if (engines.empty())
        engines = source ? source() : InkEngineList();
    for (const auto& engine : engines)
        if (engine && !engine->Languages().isEmpty())
            names << engine->Name();
    return engines.empty() ? 0 : 1;
}

int CHWRecognizer::SelectRecognizer(const QString& name)
{
    if (engines.empty())
        engines = source ? source() : InkEngineList();
    if (engines.empty())
        return 0;
    for (const auto& engine : engines)
        if (engine && !engine->Languages().isEmpty() && engine->Name() == name)
            UseRecognizer(engine);
    return 1;
}

bool CHWRecognizer::UseRecognizer(const std::shared_ptr<InkEngine>& engine)
{
    if (!engine)
        return false;
    current = engine;
    return true;
}

void CHWRecognizer::Release()
{
    // The source, the alternates limit and the collection mode are left alone, so Init can attach
    // again with the same settings.
    current.reset();
    engines.clear();
    ink.clear();
    strokeOpen = false;
    window = nullptr;
    ready = false;
}

QString CHWRecognizer::CurrentRecognizerName() const
{
    return current ? current->Name() : QString();
}

void CHWRecognizer::BeginStroke(QPointF p, uint32_t tick)
{
    ink.push_back(InkStroke{{p}, tick, tick});
    strokeOpen = true;
}

void CHWRecognizer::AddPoint(QPointF p, uint32_t tick)
{
    // ClearInk empties the ink without closing the stroke, so an open stroke alone does not prove
    // there is a last stroke to extend. Points that follow such a clearing are dropped until the
    // next BeginStroke.
    if (!strokeOpen || ink.empty())
        return;
    ink.back().points.push_back(p);
    ink.back().endTick = tick;
}

void CHWRecognizer::EndStroke(uint32_t tick)
{
    if (strokeOpen && !ink.empty())
        ink.back().endTick = tick;
    strokeOpen = false;
}
