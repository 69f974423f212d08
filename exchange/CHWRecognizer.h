#pragma once
// Handwriting turned into text. The board's own pointer strokes are the ink: while
// handwriting is on, the board hands each stroke over (BeginStroke, AddPoint, EndStroke) and,
// after a pause, asks for the text. Recognisers are engines over installed models
// (exchange/InkEngines.cpp); a machine without any model has no recogniser, Init fails and
// the board's text box works for typing alone.

#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

struct InkStroke {
    std::vector<QPointF> points;
    uint32_t startTick = 0;
    uint32_t endTick = 0;
};

class InkEngine {
public:
    virtual ~InkEngine() = default;
    // What the recogniser list shows and "RecLanguage" keeps.
    virtual QString Name() const = 0;
    // The languages it reads; an engine without any (gestures) is neither listed nor chosen.
    virtual QStringList Languages() const = 0;
    // At most maxAlternates readings of the whole ink, best first; none when it reads nothing.
    virtual QStringList Recognize(const std::vector<InkStroke>& ink, int maxAlternates) = 0;
};

using InkEngineList = std::vector<std::shared_ptr<InkEngine>>;
// The engines whose models this machine has, made once per program.
const InkEngineList& InstalledInkEngines();
// Tests: these engines stand for the installed ones until the next call (null: the real ones).
void SetInkEnginesForTests(const InkEngineList* engines);

class CHWRecognizer {
public:
    CHWRecognizer();
    // The engines to use instead of the installed ones.
    explicit CHWRecognizer(std::function<InkEngineList()> engines);
    virtual ~CHWRecognizer();
    CHWRecognizer(const CHWRecognizer&) = delete;
    CHWRecognizer& operator=(const CHWRecognizer&) = delete;

    // Attaches to the window whose strokes are the ink; the first engine reads until another
    // is chosen. 0 for a null window or when no engine is installed; 1 and ready otherwise.
    int Init(QObject* window);
    bool IsReady() const { return ready; }
    void SetMaxAlternates(int n) { maxAlternates = n; }
    // 1 ink and gestures, 2 gestures only, anything else ink only. The board's strokes are
    // always ink here: the mode is kept and nothing else changes. Returns 0.
    int SetCollectionMode(int kind);
    int GetCollectionMode() const { return collectionMode; }
    // Appends at most the most-alternates readings of the ink; false without ink to read or
    // without a recogniser.
    bool Recognize(QStringList& alternates);
    void ClearInk() { ink.clear(); }
    // Appends the names of the installed recognisers that read a language; 0 when none is
    // installed at all (a gesture recogniser alone lists nothing and gives 1).
    int GetRecognizerNames(QStringList& names);
    // The recogniser of that name reads from now on (the last of that name when several share
    // it); none of that name leaves the one reading. 0 when none is installed, else 1.
    int SelectRecognizer(const QString& name);
    bool UseRecognizer(const std::shared_ptr<InkEngine>& engine);
    void Release();
    QString CurrentRecognizerName() const;

    // ---- the ink ----
    void BeginStroke(QPointF p, uint32_t tick);
    void AddPoint(QPointF p, uint32_t tick);
    void EndStroke(uint32_t tick);
    bool IsStrokeOpen() const { return strokeOpen; }
    const std::vector<InkStroke>& GetInk() const { return ink; }

private:
    std::function<InkEngineList()> source;
    InkEngineList engines;
    std::shared_ptr<InkEngine> current;
    QObject* window = nullptr;
    std::vector<InkStroke> ink;
    bool strokeOpen = false;
    int maxAlternates = 1;
    int collectionMode = 0;
    bool ready = false;
};
