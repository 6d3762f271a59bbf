/*
 * Keeps two integer height fields of the same size, the current heights and the ones before them.
 * blob() raises cells of the current field. step() computes each next height from the current
 * neighbours and the height before, writes it over the old field and then swaps the two. draw()
 * looks up each source pixel at an offset given by the local slope and shades it by that slope.
 * The random function only places blobs that have no coordinate; without one given, the global
 * generator is used.
 */
#include "about/WaterEffect.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
// randomCoordinate() draws from this range and then reduces the result modulo the span.
constexpr int kRandomRange = 32767; // a random integer 0-32766
} // namespace

WaterEffect::WaterEffect(int width, int height, Random random) : m_random(std::move(random))
{
    if (!m_random)
        m_random = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
    setSize(width, height);
}

void WaterEffect::setSize(int width, int height)
{
    // Both sizes become 0 together, so the buffers are empty and every loop over the field runs
    // zero times.
    if (width <= 0 || height <= 0)
        width = height = 0;
    m_width = width;
    m_height = height;
    m_current.assign(std::size_t(width) * std::size_t(height), 0);
    m_previous.assign(m_current.size(), 0);
}

bool WaterEffect::setDamping(int percent)
{
    if (percent < 1 || percent > 99)
        return false;
    m_damping = percent;
    return true;
}

qint32 WaterEffect::cell(const std::vector<qint32>& field, int x, int y) const
{
    // The field must not be empty here, since a clamp to -1 is not a valid range; blob(), step()
    // and draw() never reach this with a 0 x 0 field.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return field[index(x, y)];
}

int WaterEffect::randomCoordinate(int size, int radius) const
{
    // With size 150 and radius 1, span is 147 and the result is 2 to 148, so the whole blob stays
    // inside the field.
    const int span = size - 2 * radius - 1;
    // A field narrower than the blob has no such place: its middle then.
    if (span <= 0)
        return size / 2;
    return m_random(kRandomRange) % span + radius + 1;
}

void WaterEffect::blob(int x, int y, int amount, int radius)
{
    // setSize() keeps width and height 0 together, so this test covers an empty field.
    if (m_width == 0)
        return;
    if (x < 0 || x >= m_width)
        x = randomCoordinate(m_width, radius);
    if (y < 0 || y >= m_height)
        y = randomCoordinate(m_height, radius);
    const int r2 = radius * radius;
    for (int cy = std::max(0, y - radius); cy <= std::min(m_height - 1, y + radius); ++cy)
        for (int cx = std::max(0, x - radius); cx <= std::min(m_width - 1, x + radius); ++cx)
            if ((cx - x) * (cx - x) + (cy - y) * (cy - y) <= r2)
                m_current[index(cx, cy)] += amount;
}

void WaterEffect::step()
{
    // The height is kept as a fraction of 256: damping 20 gives 80 * 256 / 100 = 204. With a
    // neighbour sum of 400 and a previous height of 20, next is 204 * (100 - 20) / 256 = 63.
    const qint32 factor = (100 - m_damping) * 256 / 100;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            qint32 sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0)
                        sum += cell(m_current, x + dx, y + dy);
            // Overwriting the old field in place is allowed because each of its cells is read only
            // for its own new value; the neighbours come from the current field.
            qint32& next = m_previous[index(x, y)];
            next = factor * (sum / 4 - next) / 256; // both divisions truncate toward zero
        }
    // The new heights become current, and the heights just used become the previous ones for the
    // next step.
    std::swap(m_current, m_previous);
}

void WaterEffect::draw(const QImage& source, QImage& target) const
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // A target of another size or format is replaced by a copy of the source, so pixels outside
    // the field keep the plain picture.
    if (target.size() != src.size() || target.format() != QImage::Format_RGB32)
        target = src.copy();
    const int w = std::min(m_width, src.width());
    const int h = std::min(m_height, src.height());
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const qint32 dx = current(x - 1, y) - current(x + 1, y);
            const qint32 dy = current(x, y - 1) - current(x, y + 1);
            const qint64 sx = qint64(x) + dx, sy = qint64(y) + dy;
            // A slope that points outside the picture keeps the unbent pixel.
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) {
                out[x] = src.pixel(x, y);
                continue;
            }
            const QRgb in = src.pixel(int(sx), int(sy));
            // Each channel is lowered by the horizontal slope and clamped to 0-255, so one side of
            // a ripple looks lighter and the other darker.
            const auto shade = [dx](int channel) { return int(std::clamp<qint64>(qint64(channel) - dx, 0, 255)); };
            out[x] = qRgb(shade(qRed(in)), shade(qGreen(in)), shade(qBlue(in)));
        }
    }
}

void WaterEffect::render(const QImage& source, QImage& target)
{
    step();
    draw(source, target);
}
