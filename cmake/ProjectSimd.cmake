# Kernel sources compiled once per instruction set: SSE2 (the x86-64 baseline), AVX2 and AVX-512F.
# The code dispatches to them at run time from the CPU's features, so the build's own baseline stays
# as it is. Contraction into fused multiply-adds is off so every path rounds as written; the
# kernels' vector helpers are all inlined, so the notes about wide vector arguments do not apply.
function(wavolo_add_simd_sources target sse2_source avx2_source avx512_source)
    target_sources(${target} PRIVATE ${sse2_source} ${avx2_source} ${avx512_source})
    set(common_options -ffp-contract=off -Wno-psabi)
    set(avx2_options ${common_options})
    set(avx512_options ${common_options})
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
        list(PREPEND avx2_options -mavx2)
        list(PREPEND avx512_options -mavx512f)
    endif()
    set_source_files_properties(${sse2_source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${common_options}")
    set_source_files_properties(${avx2_source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${avx2_options}")
    set_source_files_properties(${avx512_source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${avx512_options}")
endfunction()
