#include "fem/avx2.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header is C: it names C's boolean type, which clang's C++ does not know.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif

namespace fidu::fem {

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The C library's record (glibc 2.33 and later): "active" means the processor has it and the
// system saves its registers.
const bool kImaAvx2 = CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__)
const bool kImaAvx2 = __builtin_cpu_supports("avx2");
#else
const bool kImaAvx2 = false;
#endif

}  // namespace fidu::fem
