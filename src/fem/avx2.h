// Kernels compiled twice, for AVX2 and for the x86-64 baseline (SSE2), and chosen by what the C
// library found the processor to offer when the program started. GCC's target_clones would ask
// the processor itself instead, once per process, with about ten cpuid instructions: in a
// virtual machine each is a trip to the hypervisor, together a tenth of a millisecond of every
// fidu-calc run.
#pragma once

namespace fidu::fem {

// Whether the AVX2 build of a kernel may run here.
extern const bool kImaAvx2;

}  // namespace fidu::fem

// Defines Ime(Parametri) over Ime##Tijelo, an always-inline body that the AVX2 build and the
// baseline build each compile for themselves; both builds do the same IEEE operations in the
// same order, so they give the same bits. Argumenti names the parameters in order.
#define FIDU_AVX2_ILI_SSE2(Povrat, Ime, Parametri, Argumenti)                     \
    __attribute__((target("avx2"))) Povrat Ime##Avx2 Parametri {                  \
        return Ime##Tijelo Argumenti;                                             \
    }                                                                             \
    Povrat Ime##Sse2 Parametri {                                                  \
        return Ime##Tijelo Argumenti;                                             \
    }                                                                             \
    Povrat Ime Parametri {                                                        \
        return ::fidu::fem::kImaAvx2 ? Ime##Avx2 Argumenti : Ime##Sse2 Argumenti; \
    }
