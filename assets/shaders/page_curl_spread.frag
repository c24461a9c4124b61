// program: page-curl-spread 1
//
// The paper curl of a two-page spread: the left page (the leaf) curls over the spine onto the
// right side. The program runs on the CPU (PageCurlSpreadProgram); this file names it and
// states what every implementation of it fulfils.
//
// Floats, by index:
//   0  w       the spread's width in logical pixels
//   1  h       the spread's height in logical pixels
//   2  nx      the curl's unit normal, x (from the spine towards the left page's outer edge)
//   3  ny      the curl's unit normal, y (downwards)
//   4  axis    where the curl starts, as a dot product with the normal
//   5  radius  the radius of the cylinder the leaf rolls over
// Image samplers, by index, each a half picture (w/2 x h logical pixels):
//   0  the upper spread's left half: the leaf's front
//   1  the beneath spread's right half: the leaf's back
//   2  the beneath spread's left half
//   3  the upper spread's right half
// Any other sampler index is refused.
//
// Contract: the program fills the whole spread. A point p of the leaf lies flat where
// p.normal < axis and is curled over a cylinder of `radius` beyond it; past half a turn it lies
// flat again with its back up. The leaf's front shows sampler 0, its back (once turned) sampler
// 1, placed where that page lies once the leaf has landed. Where the leaf has lifted away the
// beneath spread's left half shows (sampler 2); where it has not yet landed, the upper spread's
// right half (sampler 3). The curl is shaded darker towards its fold.
