// program: page-curl 1
//
// The paper curl of a single page. The program runs on the CPU (PageCurlProgram); this file
// names it and states what every implementation of it fulfils.
//
// Floats, by index:
//   0  w       the item's width in logical pixels
//   1  h       the item's height in logical pixels
//   2  nx      the curl's unit normal, x (from the spine towards the free edge)
//   3  ny      the curl's unit normal, y (downwards)
//   4  axis    where the curl starts, as a dot product with the normal
//   5  radius  the radius of the cylinder the page rolls over
//   6  under   1.0 when sampler 1 holds the page beneath, else 0.0
// Image samplers, by index:
//   0  the upper page's picture
//   1  the page beneath (the upper page's picture again when float 6 is 0.0)
// Any other sampler index is refused.
//
// Contract: the program fills the whole item from the upper page's picture. A point p lies flat
// where p.normal < axis; from axis on the page is curled over a cylinder of `radius`, and past
// half a turn it lies flat again over the page with the back of the page showing (paper
// 0xFFF7F3EA, the print shining through at 14 %). Where no part of the upper page lies, the page
// beneath shows when float 6 is 1.0, else nothing. Beyond axis + radius the live page beneath
// is drawn over this output anyway.
