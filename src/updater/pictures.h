#pragma once

#include <QPixmap>

// The window's pictures, drawn at start-up.
namespace Pictures {

QPixmap stationDot();  // 15 x 15, one of the four stations of the animation
QPixmap walkingDot();  // 15 x 15, the dot that walks over the stations
QPixmap progressBar(); // 301 x 16, the moving fill of the progress bar

} // namespace Pictures
