#include "zoomsteps.h"

#include <algorithm>

namespace ZoomSteps {

int increased(int zoom)
{
    return std::min(zoom * 2, kMaximum);
}

int decreased(int zoom)
{
    if (zoom / 2.0 <= 10.0)
        return zoom;
    // An odd zoom halves to x.5: the even neighbour, as the designer always rounded.
    const int half = zoom / 2;
    if (zoom % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1;
}

} // namespace ZoomSteps
