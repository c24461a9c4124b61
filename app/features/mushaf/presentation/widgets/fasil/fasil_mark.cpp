#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

namespace norvex {

size_t qHash(const FasilMark& mark, size_t seed) {
    // The six fields of equality, in declaration order; an absent option hashes as -1.
    return qHashMulti(seed, mark.id, mark.name, mark.color.rgba(), mark.page, mark.style ? int(*mark.style) : -1,
                      mark.material ? int(*mark.material) : -1);
}

}  // namespace norvex
