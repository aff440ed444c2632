#pragma once

#include <QString>

// Where the embedded artwork and recording live in the program's resources.
namespace Assets {

// The picture that a panel control shows, by the control's name; empty for a
// control without a picture.
QString pictureFor(QStringView control);

inline constexpr char16_t commentary[] = u":/sound/AUDIO1.wav";

} // namespace Assets
