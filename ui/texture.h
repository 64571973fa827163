// SPDX-License-Identifier: MIT

#pragma once

class QPainter;
class QWidget;

// Fills the widget with the background colour and lays the texture over it,
// unscaled, from the widget's own top-left corner.
void paintTexture(QPainter &painter, const QWidget &widget);
