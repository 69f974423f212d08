#pragma once
// Page objects and pages by number: the type number (objects) and the kind (pages) are the
// only thing a stream stores to say which class follows, and the board's tool is the same
// number. Every writer and reader of objects and pages goes through these functions.
//
// A record carries no length, so a number that makes nothing leaves the rest of the stream
// unreadable: the loaders then mark the stream failed and return null, and the caller stops.

#include <cstdint>
#include <memory>

class DataStream;
class IPageEventHandler;
class IPenEventHandler;
class PageNode;
class PenNode;

// A new object of that type, or null for a number that makes nothing.
std::unique_ptr<PenNode> CreatePenNode(int32_t type);
// int32 type number, then the object's own record. Null (and the stream failed) for a type
// that makes nothing or a record that does not read whole.
std::unique_ptr<PenNode> LoadPenNode(DataStream& stream);
void SavePenNode(DataStream& stream, const PenNode& object);

// A new page of that kind (0 plain, 1 picture, 2 screen, 3 transparent), or null.
std::unique_ptr<PageNode> CreatePageNode(int32_t kind);
void SavePageNode(DataStream& stream, const PageNode& page);
// int32 kind, then the page record; the page gets both owners before it reads its objects.
// Null (and the stream failed) for a kind that makes nothing or a page that does not read whole.
std::unique_ptr<PageNode> LoadPageNode(DataStream& stream, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner);
