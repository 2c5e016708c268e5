// Card pictures: the suit symbols of both decks, the card-face sheets,
// the card backs and the deck samples.
#pragma once

#include <cairo.h>

#include "image.h"

namespace gen {

enum class Deck { French, German };

// Suit 1..4: Kreuz, Pik, Herz, Karo (German: Eichel, Grün, Herz, Schellen).
// Draws the symbol centred on the origin, about size units high.
void Pip(cairo_t* cr, Deck deck, int suit, double size);
unsigned SuitColour(Deck deck, int suit);

// One face, value 1..8: 7, 8, 9, Bube, Dame, König, 10, As (German: Unter,
// Ober for Bube, Dame), drawn into a texture of w x h pixels (the card's
// 0.585 x 0.95 proportions are stretched onto it).
Image CardFace(Deck deck, int suit, int value, int w, int h);
// The sheet of 4 x 8 faces: columns Karo, Herz, Pik, Kreuz; rows As, 10,
// König, Dame, Bube, 9, 8, 7.
Image CardSheet(Deck deck, int faceW, int faceH);
// Back design 0..2.
Image CardBack(int design, int w, int h);

}  // namespace gen
