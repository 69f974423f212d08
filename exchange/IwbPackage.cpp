#include "exchange/IwbPackage.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Image.h"
#include "board/TextTable.h"
#include "board/TypeTable.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/IwbFolders.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/Utilities.h"
#include "platform/XmlNamespaces.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

const QString kContentName = QStringLiteral("content.xml");
const QString kSvgPrefix = QStringLiteral("svg:");
const QString kXlinkPrefix = QStringLiteral("xlink:");
const QString kHref = QStringLiteral("xlink:href");
constexpr uint32_t kImportedPageColor = 0xFFFFFFFF;
// Far beyond a board of hundreds of full pages (whose content is well under a megabyte), far
// below what would exhaust the memory as a tree or as page objects.
constexpr qint64 kLargestContent = qint64(64) << 20;
constexpr int kMostImportedObjects = 200000;

// The share of the progress bar the first half of each direction takes: drawing the pictures
// (the packing after it only copies files), unpacking (reading the pages after it decodes them).
constexpr double kPicturesShare = 0.85;
constexpr double kUnpackShare = 0.5;
// Pages drawn side by side: more threads than this only wait for the disk.
constexpr unsigned kMostExportThreads = 4;

struct ResultText {
    IwbResult result;
    int importText;
    int exportText;
};
constexpr ResultText kResultTexts[] = {
    {IwbResult::kNotAPackage, kTextPackageNotAPackage, kTextPackageNotWritten},
    {IwbResult::kDamaged, kTextPackageDamaged, kTextPackageNotWritten},
    {IwbResult::kEncrypted, kTextPackageEncrypted, kTextPackageNotWritten},
    {IwbResult::kUnsafe, kTextPackageUnsafe, kTextPackageNotWritten},
    {IwbResult::kTooLarge, kTextPackageTooLarge, kTextPackageNotWritten},
    {IwbResult::kWriteFailed, kTextPackageNotUnpacked, kTextPackageNotWritten},
};

IwbResult FromArchive(ArchiveResult result)
{
    switch (result) {
    case ArchiveResult::kOk: return IwbResult::kOk;
    case ArchiveResult::kNotAnArchive: return IwbResult::kNotAPackage;
    case ArchiveResult::kDamaged: return IwbResult::kDamaged;
    case ArchiveResult::kEncrypted: return IwbResult::kEncrypted;
    case ArchiveResult::kUnsafeEntry: return IwbResult::kUnsafe;
    case ArchiveResult::kTooLarge: return IwbResult::kTooLarge;
    case ArchiveResult::kWriteFailed: return IwbResult::kWriteFailed;
    case ArchiveResult::kCancelled: return IwbResult::kCancelled;
    }
    return IwbResult::kDamaged;
}

// Reports of a part of the work as a share of the whole.
ArchiveProgress Part(const ArchiveProgress& whole, double from, double share)
{
    if (!whole)
        return {};
    return [&whole, from, share](double done) { return whole(from + share * done); };
}

bool Tell(const ArchiveProgress& progress, double done)
{
    return !progress || progress(done);
}

// ---- writing --------------------------------------------------------------------------------

// The content document up to its page set, which is returned.
XmlNodePtr MakeContent(CXmlDocumentWrapper& document, QSize screen)
{
    const XmlNodePtr& root = document.GetDocument();
    root->AppendChild(XmlNode::MakeProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    const XmlNodePtr iwb = XmlNode::MakeElement(QStringLiteral("iwb"));
    root->AppendChild(iwb);
    iwb->SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    iwb->SetAttribute(QStringLiteral("xmlns"), QString::fromLatin1(kIwbNamespace));
    iwb->SetAttribute(QStringLiteral("xmlns:iwb"), QString::fromLatin1(kIwbNamespace));
    iwb->SetAttribute(QStringLiteral("xmlns:svg"), QString::fromLatin1(kSvgNamespace));
    iwb->SetAttribute(QStringLiteral("xmlns:xlink"), QString::fromLatin1(kXlinkNamespace));
    const XmlNodePtr svg = XmlNode::MakeElement(QStringLiteral("svg:svg"));
    iwb->AppendChild(svg);
    svg->SetAttribute(QStringLiteral("width"), FormatIntQ(screen.width()));
    svg->SetAttribute(QStringLiteral("height"), FormatIntQ(screen.height()));
    svg->SetAttribute(QStringLiteral("viewbox"), QStringLiteral("0 0 %1 %2").arg(screen.width()).arg(screen.height()));
    const XmlNodePtr pageset = XmlNode::MakeElement(QStringLiteral("svg:pageset"));
    svg->AppendChild(pageset);
    return pageset;
}

// Each page's element with its pictures, pages drawn side by side; holders[i] receives page i's
// element. False when the progress asked to stop.
bool ExportPages(std::span<PageNode* const> pages, CXmlDocumentWrapper& document, std::vector<XmlNodePtr>& holders,
                 const ArchiveProgress& progress)
{
    int64_t total = 0;
    for (const PageNode* page : pages)
        total += page->GetObjectCount();
    std::atomic<size_t> next{0};
    std::atomic<int64_t> drawn{0};
    std::atomic<bool> stop{false};
    const auto work = [&](bool reporting) {
        for (size_t i; !stop && (i = next++) < pages.size();) {
            holders[i] = XmlNode::MakeElement(QStringLiteral("svg:pageset"));
            CXmlNodeWrapper holder(holders[i]);
            pages[i]->ExportSvg(document, holder);
            drawn += pages[i]->GetObjectCount();
            if (reporting && !Tell(progress, total > 0 ? double(drawn) / double(total) : 1.0))
                stop = true;
        }
    };
    const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), kMostExportThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers && t + 1 < pages.size(); ++t)
        threads.emplace_back(work, false);
    work(true); // the progress is told on the calling thread only
    for (std::thread& t : threads)
        t.join();
    return !stop;
}

// Pictures are compressed already; the content and anything else is deflated.
IwbResult Pack(const QString& folder, const QString& path, const ArchiveProgress& progress)
{
    const QStringList entries = ListFolderEntries(folder);
    int64_t total = 0, packed = 0;
    for (const QString& entry : entries)
        total += QFileInfo(JoinPath(folder, entry)).size();
    ZipArchiveWriter zip(path);
    for (const QString& entry : entries) {
        const QString source = JoinPath(folder, entry);
        const QFileInfo info(source);
        if (info.isDir()) {
            zip.AddFolder(entry);
            continue;
        }
        zip.AddFile(entry, source, info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0);
        packed += info.size();
        if (!Tell(progress, total > 0 ? double(packed) / double(total) : 1.0))
            return IwbResult::kCancelled;
    }
    return zip.Commit() ? IwbResult::kOk : IwbResult::kWriteFailed;
}

// ---- reading --------------------------------------------------------------------------------

// Whether the element's name is local in the SVG namespace. A file that never declares the
// prefix it writes ("svg:page" with no xmlns:svg) is taken by the prefix as written.
bool IsSvgNamed(const XmlNode& element, const QString& local)
{
    const QualifiedName name = SplitQualifiedName(element.Name());
    if (!element.IsElement() || name.local != local)
        return false;
    const QString space = NamespaceOfPrefix(element, name.prefix);
    return space == QLatin1String(kSvgNamespace) || (space.isEmpty() && name.prefix == QLatin1String("svg"));
}

XmlNodePtr FirstSvgChild(const XmlNode& parent, const QString& local)
{
    for (const XmlNodePtr& child : parent.Children())
        if (IsSvgNamed(*child, local))
            return child;
    return nullptr;
}

// A copy of a page's child element named as the page objects read it, whatever prefixes the
// file chose: "svg:" for the SVG namespace, "xlink:" for XLink attributes. Others stay as
// written.
XmlNodePtr CanonicalElement(const XmlNode& element)
{
    const QualifiedName name = SplitQualifiedName(element.Name());
    const QString space = NamespaceOfPrefix(element, name.prefix);
    const bool svg = space == QLatin1String(kSvgNamespace) || (space.isEmpty() && name.prefix == QLatin1String("svg"));
    XmlNodePtr copy = XmlNode::MakeElement(svg ? kSvgPrefix + name.local : element.Name());
    if (!copy)
        return nullptr;
    for (const XmlAttribute& a : element.Attributes()) {
        const QualifiedName attribute = SplitQualifiedName(a.name);
        const bool xlink = !attribute.prefix.isEmpty() && AttributeNamespace(element, a.name) == QLatin1String(kXlinkNamespace);
        copy->SetAttribute(xlink ? kXlinkPrefix + attribute.local : a.name, a.value);
    }
    return copy;
}

// Whether a reference, read as a path below the folder, stays below it.
bool StaysInside(const QString& reference)
{
    QString relative = reference;
    relative.replace(u'\\', u'/');
    const QString clean = QDir::cleanPath(relative);
    return !QDir::isAbsolutePath(clean) && !relative.contains(u':') && clean != QLatin1String("..")
        && !clean.startsWith(QLatin1String("../"));
}

class PageReader {
public:
    PageReader(const QString& folder, IPenEventHandler* owner) : folder(folder), owner(owner) {}

    IwbResult Read(const XmlNode& pageElement, std::unique_ptr<PageNode>& page)
    {
        const XmlNodePtr canonical = XmlNode::MakeElement(QStringLiteral("svg:page"));
        int pictures = 0;
        for (const XmlNodePtr& child : pageElement.Children()) {
            if (!child->IsElement())
                continue;
            const XmlNodePtr element = CanonicalElement(*child);
            if (!element)
                continue;
            if (element->Name() == QLatin1String("svg:image")) {
                if (const IwbResult checked = CheckPicture(*element); checked != IwbResult::kOk)
                    return checked;
                ++pictures;
            }
            canonical->AppendChild(element);
        }
        page = CreatePageNode(kPagePlain);
        page->SetBackground(kImportedPageColor);
        page->SetObjectHandler(owner);
        CXmlNodeWrapper wrapper(canonical);
        page->ImportSvg(wrapper);
        // Every picture element must have given a picture: one that did not decode is damage.
        for (const PenNode* object : page->GetObjects()) {
            if (object->GetType() != kTypePicture)
                continue;
            --pictures;
            const auto* picture = dynamic_cast<const PenNode_Image*>(object);
            if (!picture || !picture->HasPicture())
                return IwbResult::kDamaged;
        }
        return pictures == 0 ? IwbResult::kOk : IwbResult::kDamaged;
    }

private:
    // The picture an image element names: inside the folder, there, a picture the board
    // decodes without converting it, and within the pixels the whole import may decode.
    IwbResult CheckPicture(const XmlNode& element)
    {
        QString reference;
        for (const XmlAttribute& a : element.Attributes())
            if (a.name == kHref)
                reference = a.value;
        if (reference.isEmpty())
            return IwbResult::kDamaged;
        if (!StaysInside(reference))
            return IwbResult::kUnsafe;
        const QString file = IwbImportedFile(folder, reference);
        // A package holds no links (unpacking refuses them), so a reference that resolves to
        // nothing names a picture the package lacks.
        if (file.isEmpty() || !QFileInfo(file).isFile() || IsMetafile(file))
            return IwbResult::kDamaged;
        QImageReader reader(file);
        const QSize size = reader.size();
        if (!size.isValid())
            return IwbResult::kDamaged;
        pixels += uint64_t(size.width()) * uint64_t(size.height());
        if (uint64_t(size.width()) * uint64_t(size.height()) > uint64_t(kMaxPicturePixels) ||
            pixels > DataStream::kDecodedPixelBudget)
            return IwbResult::kTooLarge;
        // Read whole once: a picture cut short or broken inside is damage, though the picture
        // object keeps only the file's bytes until it is drawn.
        return reader.read().isNull() ? IwbResult::kDamaged : IwbResult::kOk;
    }

    const QString& folder;
    IPenEventHandler* owner;
    uint64_t pixels = 0;
};

IwbPages ReadUnpacked(const QString& folder, IPenEventHandler* owner, const ArchiveProgress& progress)
{
    IwbPages read;
    const QString contentPath = JoinPath(folder, kContentName);
    if (!QFileInfo(contentPath).isFile()) {
        read.result = IwbResult::kNotAPackage;
        return read;
    }
    if (QFileInfo(contentPath).size() > kLargestContent) {
        read.result = IwbResult::kTooLarge;
        return read;
    }
    CXmlDocumentWrapper content;
    if (!content.Load(contentPath))
        return read; // damaged
    const XmlNodePtr root = content.GetRootElement();
    const XmlNodePtr svg = root ? FirstSvgChild(*root, QStringLiteral("svg")) : nullptr;
    std::vector<XmlNodePtr> pageElements;
    if (svg) {
        if (const XmlNodePtr pageset = FirstSvgChild(*svg, QStringLiteral("pageset"))) {
            for (const XmlNodePtr& child : pageset->Children())
                if (IsSvgNamed(*child, QStringLiteral("page")))
                    pageElements.push_back(child);
        } else if (const XmlNodePtr page = FirstSvgChild(*svg, QStringLiteral("page"))) {
            pageElements.push_back(page);
        }
    }
    if (pageElements.empty()) {
        read.result = IwbResult::kNotAPackage;
        return read;
    }
    int64_t elements = 0;
    for (const XmlNodePtr& page : pageElements)
        elements += page->ChildCount();
    if (elements > kMostImportedObjects) {
        read.result = IwbResult::kTooLarge;
        return read;
    }
    PageReader reader(folder, owner);
    for (size_t i = 0; i < pageElements.size(); ++i) {
        std::unique_ptr<PageNode> page;
        if (const IwbResult result = reader.Read(*pageElements[i], page); result != IwbResult::kOk) {
            read.pages.clear();
            read.result = result;
            return read;
        }
        read.pages.push_back(std::move(page));
        if (!Tell(progress, double(i + 1) / double(pageElements.size()))) {
            read.pages.clear();
            read.result = IwbResult::kCancelled;
            return read;
        }
    }
    read.result = IwbResult::kOk;
    return read;
}

} // namespace

int IwbResultText(IwbResult result, bool importing)
{
    for (const ResultText& row : kResultTexts)
        if (row.result == result)
            return importing ? row.importText : row.exportText;
    return 0;
}

QString IwbPackagePath(const QString& chosen)
{
    if (chosen.isEmpty() || StripToFileName(chosen).contains(QLatin1String(".iwb")))
        return chosen;
    return chosen + QStringLiteral(".iwb");
}

IwbResult WriteIwbPackage(std::span<PageNode* const> pages, QSize screen, const QString& path,
                          const ArchiveProgress& progress)
{
    const QString folder = IwbExportFolder();
    if (folder.isEmpty() || path.isEmpty())
        return IwbResult::kWriteFailed;
    // What an earlier export left behind never goes into this package.
    DeleteFolderFiles(folder);
    CXmlDocumentWrapper document;
    const XmlNodePtr pageset = MakeContent(document, screen);
    std::vector<XmlNodePtr> holders(pages.size());
    IwbResult result = IwbResult::kOk;
    if (!ExportPages(pages, document, holders, Part(progress, 0.0, kPicturesShare))) {
        result = IwbResult::kCancelled;
    } else {
        for (const XmlNodePtr& holder : holders)
            if (holder && holder->ChildCount() > 0)
                pageset->AppendChild(holder->Child(0));
        if (!document.Save(JoinPath(folder, kContentName)))
            result = IwbResult::kWriteFailed;
        else
            result = Pack(folder, path, Part(progress, kPicturesShare, 1.0 - kPicturesShare));
    }
    DeleteFolderFiles(folder);
    return result;
}

IwbPages ReadIwbPackage(const QString& path, IPenEventHandler* objectOwner, const UnpackLimits& limits,
                        const ArchiveProgress& progress)
{
    IwbPages read;
    // Emptied first: a package is read from what it holds alone.
    DeleteFolderTree(IwbImportFolder());
    const QString folder = IwbImportFolder();
    if (folder.isEmpty()) {
        read.result = IwbResult::kWriteFailed;
        return read;
    }
    read.result = FromArchive(ArchiveExtract(path, folder, limits, Part(progress, 0.0, kUnpackShare)));
    if (read.result == IwbResult::kOk)
        read = ReadUnpacked(folder, objectOwner, Part(progress, kUnpackShare, 1.0 - kUnpackShare));
    DeleteFolderTree(folder);
    return read;
}

std::vector<std::unique_ptr<PageNode>> CopyPagesForExport(FileNode& board)
{
    board.FinishDocumentRead(); // the pages still read behind the board belong to it
    std::vector<std::unique_ptr<PageNode>> copies;
    for (int32_t i = 0; i < board.GetPageCount(); ++i) {
        std::unique_ptr<PageNode> copy = board.GetPage(i)->Clone();
        for (int j = 0; j < copy->GetObjectCount(); ++j)
            if (!copy->GetObject(j)->DrawsConcurrently())
                copy->EditObject(j); // its own copy, which only the export draws
        copies.push_back(std::move(copy));
    }
    return copies;
}

bool TakeImportedPages(FileNode& board, IwbPages read)
{
    if (read.result == IwbResult::kOk && !read.pages.empty()) {
        board.InsertPages(std::move(read.pages));
        return true;
    }
    if (const int text = IwbResultText(read.result == IwbResult::kOk ? IwbResult::kNotAPackage : read.result, true))
        board.Ask(board.Host().GetLanguageText(text), kAskOk);
    return false;
}

bool TellExportResult(FileNode& board, IwbResult result)
{
    if (const int text = IwbResultText(result, false)) {
        board.Ask(board.Host().GetLanguageText(text), kAskOk);
        return false;
    }
    return result == IwbResult::kOk;
}

IwbResult ExportIwb(FileNode& board, const QString& path)
{
    if (board.GetPageCount() == 0)
        return IwbResult::kOk;
    const std::vector<std::unique_ptr<PageNode>> copies = CopyPagesForExport(board);
    std::vector<PageNode*> pages;
    for (const auto& copy : copies)
        pages.push_back(copy.get());
    const IwbResult result = WriteIwbPackage(pages, QSize(GetScreenWidth(), GetScreenHeight()), IwbPackagePath(path));
    TellExportResult(board, result);
    return result;
}

IwbResult ImportIwb(FileNode& board, const QString& path)
{
    IwbPages read = ReadIwbPackage(path, board.GetObjectOwner());
    const IwbResult result = read.result;
    TakeImportedPages(board, std::move(read));
    return result;
}
