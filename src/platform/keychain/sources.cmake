# The keychain library's sources (lumarest_keychain), relative to this folder.
# A file on disk that no list names fails the configuration (cmake/listed_sources.cmake).
set(LUMAREST_KEYCHAIN_SOURCES
  keychain_secret_store.cpp
  keychain_thread.cpp
)
