// SPDX-License-Identifier: MIT

// Draws the window's background texture and the program icon, so that both
// can be made again at any size the desktop asks for.
//
//   make-images OUTPUT_DIR
//
// writes texture.jpg (640 x 836), icon.png (32 x 32, 256 colours),
// icon-48.png, icon-128.png and speaker-address.ico.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextStream>
#include <QtMath>

namespace {

// Each petal is a closed pair of curves from the centre to radius straight up; the canvas turns
// 360/count between petals, so 5 petals sit 72° apart.
void drawPetals(QPainter &p, QPointF centre, qreal radius, int count, qreal turn, const QColor &fill,
                const QColor &edge)
{
    // Saving and restoring means the caller's transform, pen and brush come back unchanged.
    p.save();
    p.translate(centre);
    p.rotate(turn);
    // The edge is radius/14 wide but never thinner than 0.6: a radius of 28 gives 2, and a radius
    // of 5 gives 0.6.
    p.setPen(QPen(edge, qMax<qreal>(0.6, radius / 14)));
    p.setBrush(fill);
    for (int i = 0; i < count; ++i) {
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(radius * 0.45, -radius * 0.35, radius * 0.55, -radius * 1.0, 0, -radius);
        petal.cubicTo(-radius * 0.55, -radius * 1.0, -radius * 0.45, -radius * 0.35, 0, 0);
        p.drawPath(petal);
        p.rotate(360.0 / count);
    }
    p.restore();
}

// A lens-shaped leaf along +x from the base to length, bulging to either side, with a vein drawn
// to 0.9 of its length.
void drawLeaf(QPainter &p, QPointF base, qreal length, qreal angle, const QColor &fill, const QColor &vein)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -length * 0.28, length * 0.75, -length * 0.22, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.22, length * 0.3, length * 0.28, 0, 0);
    p.setPen(QPen(vein, qMax<qreal>(0.6, length / 30)));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.drawLine(QPointF(0, 0), QPointF(length * 0.9, 0));
    p.restore();
}

QImage texture()
{
    QImage image(640, 836, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed makes every run draw the same texture.
    QRandomGenerator random(20061124);
    // Maps generateDouble(), which lies in [0, 1), onto [low, high).
    const auto uniform = [&random](qreal low, qreal high) { return low + random.generateDouble() * (high - low); };

    const QColor vine(0xC6, 0xE3, 0xC2);
    const QColor leaf(0xE4, 0xF3, 0xE0);
    const QColor leafVein(0xBF, 0xDF, 0xBA);
    const QColor petal(0xDD, 0xF0, 0xD8);
    const QColor petalEdge(0xB9, 0xDC, 0xB3);

    // Vines first, so that flowers and leaves lie on them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(vine, 1.6));
    for (int i = 0; i < 14; ++i) {
        QPainterPath stem;
        // Starts may lie up to 40 pixels outside the image, so vines run in from beyond the edges.
        QPointF at(uniform(-40, 680), uniform(-40, 876));
        stem.moveTo(at);
        for (int s = 0; s < 4; ++s) {
            // Each of the four segments steps down by 40 to 120 pixels and sideways by up to 90.
            const QPointF next = at + QPointF(uniform(-90, 90), uniform(40, 120));
            stem.quadTo(at + QPointF(uniform(-60, 60), uniform(10, 60)), next);
            at = next;
        }
        p.drawPath(stem);
    }

    const int columns = 6;
    const int rows = 8;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Cells are 640/6 ≈ 106.7 pixels wide; odd rows shift half a cell so flowers stagger.
            // Row 1, column 0 centres near x = 106.7, and row 0, column 0 near x = 53.3, each
            // before jitter.
            const QPointF centre((column + 0.5 + (row % 2) * 0.5) * 640.0 / columns + uniform(-22, 22),
                                 (row + 0.5) * 836.0 / rows + uniform(-20, 20));
            const qreal size = uniform(17, 29);
            for (int l = 0; l < 3; ++l)
                drawLeaf(p, centre, size * uniform(1.1, 1.6), uniform(0, 360), leaf, leafVein);
            // Five petals where row + column is even, six where it is odd.
            drawPetals(p, centre, size, 5 + (row + column) % 2, uniform(0, 72), petal, petalEdge);
            p.setPen(Qt::NoPen);
            p.setBrush(petalEdge);
            // The dot at the heart is drawn after the petals so it sits on top.
            p.drawEllipse(centre, size * 0.16, size * 0.16);

            // A small bud between the flowers.
            const QPointF bud = centre + QPointF(uniform(40, 60), uniform(35, 55));
            drawPetals(p, bud, size * 0.38, 4, uniform(0, 90), petal, petalEdge);
        }
    }
    return image;
}

QImage icon(int size)
{
    // A transparent background leaves the corners clear around the flower.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn in 32-unit coordinates; a size of 128 scales them by 4.
    p.scale(size / 32.0, size / 32.0);

    const QColor leaf(0x2E, 0x9E, 0x3A);
    const QColor leafDark(0x1B, 0x6B, 0x25);
    drawLeaf(p, QPointF(16, 18), 15.5, 195, leaf, leafDark);
    drawLeaf(p, QPointF(16, 18), 15.5, -15, leaf, leafDark);
    drawLeaf(p, QPointF(16, 18), 13.5, 125, leaf, leafDark);
    drawLeaf(p, QPointF(16, 18), 13.5, 55, leaf, leafDark);

    // The inner ring turns by 36°, half the 72° spacing of five petals, so its petals fall between
    // the outer ones.
    drawPetals(p, QPointF(16, 14), 9.5, 5, 0, QColor(0x9B, 0x4D, 0xCA), QColor(0x5E, 0x1F, 0x8A));
    drawPetals(p, QPointF(16, 14), 5.5, 5, 36, QColor(0xC3, 0x8E, 0xE6), QColor(0x7A, 0x33, 0xB0));
    p.setPen(QPen(QColor(0xB0, 0x80, 0x10), 0.6));
    p.setBrush(QColor(0xFF, 0xD7, 0x3A));
    p.drawEllipse(QPointF(16, 14), 2.3, 2.3);
    return image;
}

bool save(const QImage &image, const QDir &dir, const QString &name, int quality = -1)
{
    const QString path = dir.filePath(name);
    // A null format makes QImage pick the format from the file's suffix; a quality of -1 uses the
    // default.
    if (image.save(path, nullptr, quality))
        return true;
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A wrong argument count exits with 2, while a failed directory or file exits with 1.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: make-images OUTPUT_DIR\n";
        return 2;
    }
    const QDir dir(args[1]);
    // Creates the directory and any missing parents, and succeeds if it already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << args[1] << '\n';
        return 1;
    }

    // The 32-pixel icon is reduced to 8-bit indexed colour without dithering, and the one result
    // is saved both as the PNG and as the ICO.
    const QImage small = icon(32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // The && chain stops at the first failed save, so the later files are not written.
    const bool ok =
        save(texture(), dir, QStringLiteral("texture.jpg"), 88) && save(small, dir, QStringLiteral("icon.png"))
        && save(icon(48), dir, QStringLiteral("icon-48.png")) && save(icon(128), dir, QStringLiteral("icon-128.png"))
        && save(small, dir, QStringLiteral("speaker-address.ico"));
    return ok ? 0 : 1;
}
