#pragma once
// Handwritten strokes grouped into characters: a stroke starts a new character when it stands
// clear of the one being written (a gap wider than a fifth of the character), or when it
// follows a long pause and does not overlap it.

#include "exchange/CHWRecognizer.h"

#include <QRectF>
#include <vector>

// Pause after which a stroke that does not overlap the character begins the next one.
constexpr uint32_t kCharacterPauseMs = 600;

QRectF InkBounds(const std::vector<const InkStroke*>& strokes);
std::vector<std::vector<const InkStroke*>> SplitIntoCharacters(const std::vector<InkStroke>& ink);
