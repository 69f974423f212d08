#pragma once
// What every fuzz target sets up once: an offscreen application for the drawing library
// and a private temporary folder for the files that records embed.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

void PrepareFuzzing(int* argc, char*** argv);

// Stops the run (a finding) when the condition does not hold.
void Check(bool condition, const char* what);

// The accepted document versions, picked by a byte.
int32_t VersionFromByte(uint8_t b);
