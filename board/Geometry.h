#pragma once
// Plane geometry on screen coordinates (x right, y down, pixels) shared by the page objects,
// the smart pen, the erasers and table combining.
//
// Types: float points are QPointF, integer points QPoint, edge rectangles CRect
// (platform/CRect.h: right and bottom exclusive), x-y-width-height rectangles QRect/QRectF.
// Lines are y = k·x + b; a vertical line gets the finite slope 10000 (1000 in FanArea), never
// infinity. Angles are degrees in [0, 360) from the positive x axis towards positive y
// (clockwise on screen).

#include "platform/CRect.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>

// A coordinate far off the page (a damaged document) held inside the int range before it
// becomes a pixel; a billion pixels is far beyond any board, NaN becomes 0.
double HeldOnBoard(double v);
QPoint HeldOnBoard(QPointF p); // truncated towards zero once held

// Distances, minima and maxima
float GetPointDistance(int x1, int y1, int x2, int y2);
float GetCPointDistance(QPoint a, QPoint b);
float GetPointFDistance(QPointF a, QPointF b); // computed in single precision
int MinInt(int a, int b);
int MaxInt(int a, int b);
float MinFloat(float a, float b);
float MaxFloat(float a, float b);
double MinDouble(double a, double b);
double MaxDouble(double a, double b);
void SortAscending(std::span<int> values);
// Hexadecimal digits, most significant first; 0 for an empty text or any other character.
uint32_t ParseHexNumber(const QString& text);

// Lines
float GetSlope(QPointF p, QPointF q); // 10000 when p.x == q.x
// Positive when the point lies above the line on screen (smaller y).
double SignedDistanceToLine(QPointF point, double k, double b);
double DistanceToLine(QPointF point, double k, double b);
void PerpendicularBisector(float x1, float y1, float x2, float y2, double& slope, double& intercept);
// The line through the vertex v halving the angle p0-v-p2.
void AngleBisectorLine(QPointF p0, QPointF v, QPointF p2, double& slope, double& intercept);
// Least-squares line through the points; false when a point lies more than 20 px from it,
// for fewer than two points, or when an end lies off the screen.
bool FitLine(std::span<const QPointF> points, QPointF& first, QPointF& last);

// Angles
float GetAngleF(QPointF from, QPointF to);
float GetAngle(QPoint from, QPoint to);
// The turn from ray v→p0 to ray v→p2; a turn across the positive x axis is small and signed.
float GetAngleBetweenF(QPointF p0, QPointF v, QPointF p2);
float GetAngleBetween(QPoint p0, QPoint v, QPoint p2);

// Intersections and areas
bool IntersectSegments(QPointF p1, QPointF p2, QPointF p3, QPointF p4, QPointF& crossing);
bool FindSelfIntersection(std::span<const QPointF> points, QPointF& crossing);
// Apart unless a corner of one lies inside the other (two crossing bars count as apart).
bool RectsApart(const CRect& a, const CRect& b);
double FanArea(std::span<const QPointF> points, QPointF centre);
// The square around the circle through / inscribed in the triangle; false (rect empty) for
// collinear points, which have no such circle.
bool CircumcircleRect(QPointF p0, QPointF p1, QPointF p2, QRectF& rect);
bool IncircleRect(QPointF p0, QPointF p1, QPointF p2, QRectF& rect);

// Rectangle conversions
QRect ToGdiplusRect(const CRect& r);
CRect ToCRect(const QRect& r);
