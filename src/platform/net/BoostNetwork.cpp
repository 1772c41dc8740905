// Boost.Asio's and Boost.Beast's own compiled parts, built once here rather
// than in every file that uses them (platform_net is built with
// BOOST_ASIO_SEPARATE_COMPILATION and BOOST_BEAST_SEPARATE_COMPILATION).
#include <utility>  // boost/asio/awaitable.hpp uses std::exchange without it

#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
