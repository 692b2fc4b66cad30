# keywise_embed_texts(OUT TYPE ARRAY HEADER NAMESPACE DELIMITER LABEL FILE [LABEL FILE]...):
# writes OUT, a C++ file defining the array ARRAY of TYPE (a struct of two string_views, the
# label and the text, declared in HEADER) in NAMESPACE, holding the text of each FILE under its
# LABEL. It is written each time the build is configured, and the build is configured again
# when one of the files changes; OUT is replaced only when it changed, so that configuring
# again rebuilds nothing.
function(keywise_embed_texts out type array header namespace delimiter)
  set(entries "")
  set(count 0)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs label file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(APPEND entries "    {\"${label}\", R\"${delimiter}(${text})${delimiter}\"},\n")
    math(EXPR count "${count} + 1")
  endwhile()
  file(WRITE ${out}.new
"// Made by CMake (keywise_embed_texts) from the files it names: edit those, not this one.
#include \"${header}\"

namespace ${namespace} {

const std::array<${type}, ${count}> ${array}{{
${entries}}};

}  // namespace ${namespace}
")
  configure_file(${out}.new ${out} COPYONLY)
endfunction()
