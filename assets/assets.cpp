/*
 * Finds the resource path of the picture a control shows, by searching a fixed table for the
 * control's name.
 */
#include "assets.h"

namespace {

struct PictureOf {
    QStringView control;
    QStringView path;
};

// Several controls show the same picture; each distinct picture is stored once.
constexpr PictureOf pictures[] = {
    {u"Image1", u":/pictures/background.jpg"},
    {u"Image2", u":/pictures/close.bmp"},
    {u"Image3", u":/pictures/thermometer.jpg"},
    {u"Image4", u":/pictures/thermometer.jpg"},
    {u"Image5", u":/pictures/thermometer.jpg"},
    {u"Image6", u":/pictures/title.jpg"},
    {u"Image9", u":/pictures/plate.jpg"},
    {u"Image21", u":/pictures/commentary.jpg"},
    {u"Kom", u":/pictures/commentary.jpg"},
    {u"KomCer", u":/pictures/commentary-lit.jpg"},
    {u"Image22", u":/pictures/stop.jpg"},
    {u"KomNop", u":/pictures/stop.jpg"},
    {u"KomCerNop", u":/pictures/stop-lit.jpg"},
};

} // namespace

namespace Assets {

// The match is exact and case-sensitive, and the first hit wins: "Image4" passes three entries and
// gives ":/pictures/thermometer.jpg".
QString pictureFor(QStringView control)
{
    for (const PictureOf &entry : pictures) {
        if (entry.control == control)
            return entry.path.toString();
    }
    // A name that is not in the table gives a null string, not an error.
    return {};
}

} // namespace Assets
