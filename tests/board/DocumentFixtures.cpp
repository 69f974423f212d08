#include "tests/board/DocumentFixtures.h"

#include "tests/TestSupport.h"

namespace {

// Little-endian writer of the fixture; texts as the stream stores strings.
class Bytes {
public:
    Bytes& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Byte(uint8_t v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes& Color(uint8_t a, uint8_t r, uint8_t g, uint8_t bl) { return Byte(a).Byte(r).Byte(g).Byte(bl); }
    Bytes& Text(const char* text)
    {
        b.append(StreamText(text));
        return *this;
    }
    Bytes& Raw(const QByteArray& raw)
    {
        b.append(raw);
        return *this;
    }
    QByteArray b;
};

struct FixturePoint {
    const char* tick;
    float x, y;           // as the newest version stores them
    const char* xText;    // "%f" of x
    const char* yText;
    int32_t wholeX, wholeY; // the values of older files
    const char* wholeXText, *wholeYText;
    uint8_t visible;
};

// Page 0, object 111: fractional coordinates where the file can hold them.
const FixturePoint kStrokeA[] = {
    {"5000", 10.5f, 20.25f, "10.500000", "20.250000", 10, 20, "10.000000", "20.000000", 1},
    {"5010", 110.0f, 70.75f, "110.000000", "70.750000", 110, 70, "110.000000", "70.000000", 1},
    {"5020", 60.125f, 40.0f, "60.125000", "40.000000", 60, 40, "60.000000", "40.000000", 0},
};
const FixturePoint kStrokeB[] = {
    {"6000", 200, 300, "200.000000", "300.000000", 200, 300, "200.000000", "300.000000", 1},
    {"6001", 250, 350, "250.000000", "350.000000", 250, 350, "250.000000", "350.000000", 1},
};
const FixturePoint kStrokeC[] = {
    {"-7", 300, 400, "300.000000", "400.000000", 300, 400, "300.000000", "400.000000", 1},
    {"4294", 320, 410, "320.000000", "410.000000", 320, 410, "320.000000", "410.000000", 1},
};

struct FixtureObject {
    int32_t x, y, w, h;             // bounds 5 px around the newest form's points
    int32_t wholeX, wholeY, wholeW, wholeH;
    uint8_t a, r, g, bl;
    const char* matrix[6];
    const char* width;
    int32_t locked;
    int32_t id;
    const FixturePoint* points;
    int count;
};

const FixtureObject kObjectA = {5, 15, 109, 60, 5, 15, 110, 60, 0xFF, 0x00, 0x00, 0xFF,
                                {"1.000000", "0.000000", "0.000000", "1.000000", "5.000000", "-3.000000"},
                                "3.000000", 0, kFixtureFirstObjectId, kStrokeA, 3};
const FixtureObject kObjectB = {195, 295, 60, 60, 195, 295, 60, 60, 0xFF, 0x00, 0x80, 0x00,
                                {"1.000000", "0.000000", "0.000000", "1.000000", "0.000000", "0.000000"},
                                "2.000000", 1, 112, kStrokeB, 2};
const FixtureObject kObjectC = {295, 395, 30, 20, 295, 395, 30, 20, 0x80, 0x10, 0x20, 0x30,
                                {"0.000000", "1.000000", "-1.000000", "0.000000", "0.000000", "0.000000"},
                                "12.500000", 0, 113, kStrokeC, 2};

// int32 type 0, then the common object record.
void Object(Bytes& out, const FixtureObject& o, const DocumentFixture& f)
{
    out.Int(0); // type number in front of the record
    if (f.wholeCoordinates)
        out.Int(o.wholeX).Int(o.wholeY).Int(o.wholeW).Int(o.wholeH);
    else
        out.Int(o.x).Int(o.y).Int(o.w).Int(o.h);
    out.Int(0).Color(o.a, o.r, o.g, o.bl);
    out.Byte(1);
    for (const char* m : o.matrix)
        out.Text(m);
    out.Int(0).Text(o.width).Int(o.locked).Int(o.id).Byte(0); // type, width, lock, id, no link
    out.Int(o.count);
    for (int i = 0; i < o.count; ++i) {
        const FixturePoint& p = o.points[i];
        out.Text(p.tick);
        if (f.IntegerPoints())
            out.Int(p.wholeX).Int(p.wholeY);
        else if (f.wholeCoordinates)
            out.Text(p.wholeXText).Text(p.wholeYText);
        else
            out.Text(p.xText).Text(p.yText);
        out.Byte(p.visible);
    }
}

// The fields of a page record after its objects, up to the animation flag.
void PageTail(Bytes& out, int32_t kind, int32_t transition, QByteArray background, int32_t id, const char* stamp)
{
    out.Int(kind).Int(transition).Raw(background).Int(id);
    out.Text("1.000000").Text("0.000000").Text("0.000000").Text(stamp).Byte(0);
}

} // namespace

DocumentFixture FixtureOfVersion(int32_t version)
{
    return DocumentFixture{version, version < 20130923, version >= 20121203};
}

QByteArray MakeDocumentFixture(const DocumentFixture& f)
{
    Bytes out;
    out.Int(f.version).Int(kFixturePageCount);

    // Page 0: plain, two objects and one animation of object 111.
    out.Int(0).Int(2);
    Object(out, kObjectA, f);
    Object(out, kObjectB, f);
    PageTail(out, 0, 0, HexBytes("FF FF FF FF"), kFixtureFirstPageId, "2002");
    out.Int(1);                        // an animation list follows
    out.Int(0).Int(0).Int(1);          // step, finished, one animation
    out.Int(3).Int(kFixtureFirstPageId); // kind, page id
    out.Text("90.000000").Text("1.500000").Text("10.000000").Text("10.000000");
    out.Int(1).Int(kFixtureFirstObjectId); // object ids
    if (f.StoresPath() && f.motionPath) {
        out.Int(2);
        out.Int(100).Text("1.000000").Text("2.000000").Byte(1);
        out.Int(200).Text("3.500000").Text("4.000000").Byte(1);
    } else if (f.StoresPath()) {
        out.Int(0);
    }

    // Page 1: transparent, transition 3, one rotated object.
    out.Int(3).Int(1);
    Object(out, kObjectC, f);
    PageTail(out, 3, 3, HexBytes("01 FF FF FF"), 1002, "2003");
    out.Int(0);

    // Page 2: picture page without a picture.
    out.Int(1).Int(0);
    PageTail(out, 1, 0, HexBytes("FF FF FF FF"), 1003, "2004");
    out.Int(0).Byte(0);

    out.Int(kFixtureCurrentIndex);

    // Recorder: a page record (an empty plain page), then an object record.
    out.Int(2);
    out.Int(0).Int(0).Int(0);
    PageTail(out, 0, 0, HexBytes("FF 00 00 FF"), 1004, "2005");
    out.Int(0).Text("7000");
    out.Int(1);
    Object(out, kObjectB, f);
    out.Text("7100");
    return out.b;
}

std::vector<QPointF> FirstStrokePoints(const DocumentFixture& f)
{
    std::vector<QPointF> points;
    for (const FixturePoint& p : kStrokeA)
        points.push_back(f.wholeCoordinates ? QPointF(p.wholeX, p.wholeY) : QPointF(p.x, p.y));
    return points;
}
