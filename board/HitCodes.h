#pragma once
// Hit kinds: what the page's handle hit test (PageNode::HitTestHandles) tells the board about
// the point under the pointer. They are the handle codes of the object hit; every handle a kind
// numbers itself counts as another handle.

#include "board/HandleCodes.h"

#include <cstdint>

enum HitKind : int32_t {
    kHitNothing = kHandleNone,
    kHitRotate = kHandleRotate,
    kHitInside = kHandleInside,
    kHitMenu = kHandleMenu,
    kHitScale = kHandleScale,
    kHitLink = kHandleLink,
    kHitOtherHandle = kHandleOwn,
};
