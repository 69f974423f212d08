#pragma once
// Shared by the line and figure tests: records spelled out byte by byte, reading a record
// back through its class, and drawing an object onto a white canvas.

#include "board/DataStream.h"
#include "board/PenNode.h"
#include "platform/XmlTree.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// One stored point of the newest layout: tick as "%d", x and y as "%f" texts, the byte.
inline QByteArray PointBytes(const char* tick, const char* x, const char* y, const char* visible = "01")
{
    return StreamText(tick) + StreamText(x) + StreamText(y) + HexBytes(visible);
}

// The record every object writes first, behind its type number: the given bounds
// (x y w h as hex int32s), normal state, the colour bytes A R G B, an identity matrix, the
// type again, the width text, not locked, id 1000, no link, then the points.
inline QByteArray CommonRecord(const char* type, const char* bounds, const char* colour, const char* width,
                               std::initializer_list<QByteArray> points)
{
    QByteArray bytes = HexBytes(type) + HexBytes(bounds) + HexBytes("00 00 00 00") + HexBytes(colour) + HexBytes("01")
        + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000") + StreamText("1.000000")
        + StreamText("0.000000") + StreamText("0.000000") + HexBytes(type) + StreamText(width)
        + HexBytes("00 00 00 00 E8 03 00 00 00");
    char count[16];
    std::snprintf(count, sizeof count, "%02X 00 00 00", unsigned(points.size()));
    bytes += HexBytes(count);
    for (const QByteArray& p : points)
        bytes += p;
    return bytes;
}

// The type number, then the object's own record.
inline QByteArray Saved(const PenNode& object)
{
    DataStream s;
    s.WriteInt(object.GetType());
    object.Save(s);
    return s.ToByteArray();
}

// The record read back by a new object of that class; null when it does not read whole or
// leaves bytes over.
template <class Node>
std::unique_ptr<Node> ReadRecord(const QByteArray& bytes, int32_t version = kNewestFileVersion)
{
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    in.SetFileVersion(version);
    int32_t type = -1;
    in.ReadInt(type);
    auto node = std::make_unique<Node>();
    if (type != node->GetType() || !node->Load(in) || in.BytesLeft() != 0)
        return nullptr;
    return node;
}

// The object drawn as a page draws it (DrawOnDevice) onto a white canvas.
inline QImage Rendered(PenNode& object, QSize size = QSize(500, 400))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    object.DrawOnDevice(g);
    return image;
}

// An SVG element with its attributes in the order given.
inline XmlNodePtr SvgElement(const char* name, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    XmlNodePtr element = XmlNode::MakeElement(QString::fromLatin1(name));
    for (const auto& [key, value] : attributes)
        element->SetAttribute(QString::fromLatin1(key), QString::fromLatin1(value));
    return element;
}

// Near enough to a colour, per channel.
inline bool IsColour(QRgb pixel, QRgb want, int tolerance = 60)
{
    return std::abs(qRed(pixel) - qRed(want)) <= tolerance && std::abs(qGreen(pixel) - qGreen(want)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(want)) <= tolerance;
}
