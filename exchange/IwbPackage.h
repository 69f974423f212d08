#pragma once
// IWB packages (".iwb"): a board's pages written as "content.xml", which describes them in SVG
// terms, and one PNG picture per page object in "images/", packed into one archive; and such
// packages read back into new pages. Every object travels as a picture of itself placed where
// it stands (PenNode::ExportSvg); besides pictures, reading takes the rectangles, ellipses,
// lines and polylines that other programs write (PageNode::ImportSvg).
//
// The work is in two halves: the package itself (WriteIwbPackage, ReadIwbPackage) runs on any
// thread and touches no board, so it can run behind the board while the teacher goes on
// writing; the board's half (copying its pages, putting the read ones in, telling the user)
// belongs to the interface thread. ExportIwb and ImportIwb do both at once; IwbTransfer
// (exchange/IwbTransfer.h) runs the package's half on a thread of its own.

#include "exchange/IwbArchive.h"

#include <QSize>
#include <QString>
#include <memory>
#include <span>
#include <vector>

class FileNode;
class IPenEventHandler;
class PageNode;

inline constexpr char kIwbNamespace[] = "http://www.becta.org.uk/iwb";
inline constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
inline constexpr char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";

enum class IwbResult {
    kOk,
    kNotAPackage, // no archive, or one without board pages in it
    kDamaged,     // cut short, bad checksums, unreadable content, a picture missing or broken
    kEncrypted,
    kUnsafe,      // an entry or a picture reference that leads out of the package's folder
    kTooLarge,    // more bytes, entries or picture pixels than the board allows
    kWriteFailed, // the working folder or the package file could not be written
    kCancelled,
};

// The text that tells the user about a result of an import or an export (board/TextTable.h);
// 0 for kOk and kCancelled.
int IwbResultText(IwbResult result, bool importing);

// The file the package is written to: the chosen path, with ".iwb" appended when its file
// name does not hold ".iwb" ("lesson.iwb.bak" stays as it is).
QString IwbPackagePath(const QString& chosen);

// ---- the package's half: any thread ----

// The pages written as the package at path (IwbPackagePath is the caller's), replacing a file
// there only once the whole package is written. screen: the size "content.xml" states. The
// pages must not change while this runs: give copies (CopyPagesForExport).
IwbResult WriteIwbPackage(std::span<PageNode* const> pages, QSize screen, const QString& path,
                          const ArchiveProgress& progress = {});

struct IwbPages {
    IwbResult result = IwbResult::kDamaged;
    // Only with kOk, and then at least one: white pages holding what the package's pages held.
    std::vector<std::unique_ptr<PageNode>> pages;
};
// The package's pages, every one read whole or none: a package that is damaged, cut short,
// hostile or larger than the limits gives no page. objectOwner: what the objects are given as
// their owner (the board's).
IwbPages ReadIwbPackage(const QString& path, IPenEventHandler* objectOwner, const UnpackLimits& limits = {},
                        const ArchiveProgress& progress = {});

// ---- the board's half: the interface thread ----

// The board's pages as the export reads them: copies that share the page objects, which the
// board only ever replaces and never changes (board/PageNode.h), except the objects that cannot
// be drawn on two threads at once, which get copies of their own.
std::vector<std::unique_ptr<PageNode>> CopyPagesForExport(FileNode& board);
// The read pages after the current page as one undo step, the first of them shown; or the user
// told why the package gave none. False when nothing was imported.
bool TakeImportedPages(FileNode& board, IwbPages read);
// The user told why the package could not be written; false then.
bool TellExportResult(FileNode& board, IwbResult result);

// Both halves on the calling thread. Export: every page of the board into the package (none:
// nothing written); import: the package's pages after the current page.
IwbResult ExportIwb(FileNode& board, const QString& path);
IwbResult ImportIwb(FileNode& board, const QString& path);
