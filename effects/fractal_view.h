// Where the fractal window looks at t, and the points of the plane its
// pixels stand for: the maths behind DrawFractal, shared with the checks and
// the benchmark.
#pragma once

const int FRACTAL_W = 102;
const int FRACTAL_H = 76;

// A rectangle of the complex plane.
class FractalView {
public:
    // Lower-left corner first.
    void Set(float x0, float y0, float x1, float y1);

    float xmin = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float ymax = 0.0f;
};

// The views at t = 0 and t = 1, set by InitFractal.
extern FractalView g_viewStart;
extern FractalView g_viewEnd;

// The view at t, each field interpolated from g_viewStart to g_viewEnd in
// double and stored as float. t is not clamped.
FractalView InterpolateView(float t);

// Width and height of one pixel of the view: multiplications by the float
// reciprocals of the window size, not divisions.
float PixelStepX(const FractalView& view);
float PixelStepY(const FractalView& view);

// Calls visit(row, xs, y) for every row, top to bottom, with the row's y and
// its FRACTAL_W x coordinates, left to right. The coordinates are
// accumulated by repeated addition: multiplying them out would change the
// picture.
template <typename Visit>
void WalkRows(const FractalView& view, Visit visit)
{
    const float dx = PixelStepX(view);
    const float dy = PixelStepY(view);
    // Every row starts again at xmin, so every row has the same xs.
    float xs[FRACTAL_W];
    float x = view.xmin;
    for (int column = 0; column < FRACTAL_W; column++) {
        xs[column] = x;
        x = static_cast<float>(static_cast<double>(x) + static_cast<double>(dx));
    }
    float y = view.ymax;
    for (int row = 0; row < FRACTAL_H; row++) {
        visit(row, static_cast<const float*>(xs), y);
        y = static_cast<float>(static_cast<double>(y) - static_cast<double>(dy));
    }
}
