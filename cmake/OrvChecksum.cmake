# cmake -DFILE=<file> -P OrvChecksum.cmake: writes <file>.sum, the file's SHA-256 alone (no
# path, so that two checkouts with the same file write the same checksum).
file(SHA256 "${FILE}" sum)
file(WRITE "${FILE}.sum" "${sum}\n")
