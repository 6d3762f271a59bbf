// The source that the shared precompiled headers (cmake/Vek02Pch.cmake) are built with.
