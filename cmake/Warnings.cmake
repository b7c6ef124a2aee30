# Our own code builds clean with warnings as errors; system headers are not ours to fix.
function(korvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
