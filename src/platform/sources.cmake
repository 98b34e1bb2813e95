# The platform layer's sources (lumarest_platform), relative to this folder.
# A file on disk that no list names fails the configuration (cmake/listed_sources.cmake).
set(LUMAREST_PLATFORM_SOURCES
  bounded_json.cpp
  bounded_line_reader.cpp
  browser_opener.cpp
  curl_http_client.cpp
  data_directory.cpp
  http_client.cpp
  http_url.cpp
  in_memory_secret_store.cpp
  line_splitter.cpp
  llm_endpoints.cpp
  private_files.cpp
  secret_store.cpp
  session_fallback_secret_store.cpp
  size_text.cpp
  sse_parser.cpp
  uuid.cpp
)
