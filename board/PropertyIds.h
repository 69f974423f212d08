#pragma once
// Property ids of PenNode::SetProperty: what the document and the pages set on objects. Each
// kind reads the ids it knows and ignores the others.

enum PropertyId : int {
    kPropertyDashStyle = 1,     // int32, 0-6 (freehand)
    kPropertyArrowStyle = 2,    // int32, 0-6 (freehand)
    kPropertyTransparency = 4,  // int32, highlighter alpha
    kPropertyStampImage = 5,    // QImage
    kPropertyTextureImage = 6,  // QImage: texture brush or cover tile
    kPropertyRecognize = 7,     // no argument: the smart pen's shape recognition
    kPropertyPicturePath = 8,   // QString
    kPropertyPictureImage = 9,  // QImage
    kPropertyText = 10,         // QString
    kPropertyFont = 11,         // QFont
    kPropertyTextPosition = 12, // QPointF
    kPropertyKind = 13,         // int32: the figure's sub-kind
    kPropertyAngles = 14,       // two floats: start and end angle of an arc or angle
    kPropertyRect = 15,         // CRect, edge rectangle (left, top, right, bottom)
    kPropertyLineDashStyle = 16, // int32 (line)
    kPropertyMediaPath = 17,    // QString: media or document path
    kPropertyAddToGroup = 18,   // const PenNode*: a copy of it joins the group
};
