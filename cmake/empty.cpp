// Placeholder so that a module without sources yet is still a valid static library.
