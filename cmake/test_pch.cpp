// The one source of the target that compiles the tests' precompiled headers.
