# Writes SITE/sw.js from TEMPLATE: the list of every file of the site and a version that is a
# hash of their contents. Run as: cmake -DSITE=... -DPROGRAM=... -DTEMPLATE=... -P this file.
# The compressed copies (.br, .gz) are another form of the same files, never asked for by name.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(hashes "")
set(entries "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file}:${hash}\n")
  string(APPEND entries ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 HR_SITE_VERSION)
set(HR_SITE_FILES ${entries})
set(HR_PROGRAM ${PROGRAM})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
