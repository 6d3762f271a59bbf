#pragma once
// The ripple animation of the About window: a height field stepped with
// integer arithmetic, which bends a picture as if seen through moving water.
#include <QImage>

#include <functional>
#include <vector>

class WaterEffect {
public:
    // A random integer from 0 to bound - 1.
    using Random = std::function<int(int bound)>;

    explicit WaterEffect(int width = 0, int height = 0, Random random = {});

    // Sizes the field, every height 0; 0 x 0 when a size is not positive.
    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    int damping() const { return m_damping; }
    // Takes a percentage from 1 to 99; returns whether it was taken.
    bool setDamping(int percent);
    int lightModifier() const { return m_lightModifier; }

    // Adds `amount` to every cell within `radius` of (x, y). A coordinate
    // outside the field is replaced by a random one at least radius + 1 from
    // the edges (the middle when the field is too small for that).
    void blob(int x, int y, int amount, int radius);

    // One step of the field: every cell's next height from its eight
    // neighbours (clamped at the edges) and its height before, damped; then
    // the two fields swap.
    void step();
    // Draws `source` into `target` (same size, 24-bit colour) bent by the
    // current heights.
    void draw(const QImage& source, QImage& target) const;
    // step(), then draw().
    void render(const QImage& source, QImage& target);

    qint32 current(int x, int y) const { return cell(m_current, x, y); }
    qint32 previous(int x, int y) const { return cell(m_previous, x, y); }
    // For setting up a known field.
    void setCurrent(int x, int y, qint32 h) { m_current[index(x, y)] = h; }
    void setPrevious(int x, int y, qint32 h) { m_previous[index(x, y)] = h; }

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }
    // The height at (x, y) with both coordinates clamped to the field.
    qint32 cell(const std::vector<qint32>& field, int x, int y) const;
    int randomCoordinate(int size, int radius) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<qint32> m_current;
    std::vector<qint32> m_previous;
    int m_damping = 20;
    int m_lightModifier = 10;
    Random m_random;
};
