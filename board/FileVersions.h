#pragma once
// Board-document versions, each named for what it changed. A reader whose field depends on the
// version compares with the version that changed that field, never with the newest one: a
// later format must still read the fields of today's files as today.

#include <cstdint>

constexpr int32_t kFileVersion20101116 = 20101116;
constexpr int32_t kFileVersion20110914 = 20110914;
// Animation records carry their motion path.
constexpr int32_t kFirstVersionWithMotionPath = 20121203;
// Object points store x and y as float texts (before: two int32).
constexpr int32_t kFirstVersionWithFloatPoints = 20130923;

// The version written; streams that are not documents read in its layout.
constexpr int32_t kNewestFileVersion = kFirstVersionWithFloatPoints;

// The versions a board document may have; every other one loads nothing.
constexpr int32_t kBoardDocumentVersions[] = {kFileVersion20101116, kFileVersion20110914, kFirstVersionWithMotionPath,
                                              kFirstVersionWithFloatPoints};
