# Sanitizer builds (-DNORVEX_SANITIZE=ON; scripts/sanitize.sh builds the suite so with clang):
# AddressSanitizer (with its leak checker) and UBSan over every target of this project, the tools
# the build runs included. Undefined behaviour ends the process instead of printing and going on,
# so a test that meets it fails. Frame pointers stay, so every report has its whole stack.
option(NORVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
