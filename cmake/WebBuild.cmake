# The browser build takes its header-only dependencies from Debian's include folders. They are
# copied into the build, so the cross compiler sees them without the host's own system headers,
# and offered under the targets the native build gets from find_package.
set(PATHRIFT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
foreach(dir nlohmann glm fmt stb)
  find_path(PATHRIFT_HEADERS_${dir} ${dir} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT PATHRIFT_HEADERS_${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh web")
  endif()
  file(COPY ${PATHRIFT_HEADERS_${dir}}/${dir} DESTINATION ${PATHRIFT_WEB_INCLUDE})
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
foreach(target nlohmann_json::nlohmann_json glm::glm)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PATHRIFT_WEB_INCLUDE})
endforeach()

# The engine reports bad files by catching parse exceptions: WebAssembly's own exception handling.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# {fmt}'s implementation compiled once, as the host's libfmt.
add_library(pathrift_fmt STATIC ${CMAKE_CURRENT_LIST_DIR}/web/FmtLibrary.cpp)
target_include_directories(pathrift_fmt SYSTEM PUBLIC ${PATHRIFT_WEB_INCLUDE})
add_library(fmt::fmt ALIAS pathrift_fmt)
