// Keeps the controllers library non-empty while its folder has no other source.
