#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

namespace backend {

// Connections lent to one query at a time; a query waits while every one is out.
template <class Connection>
class ConnectionPool {
  public:
    // A connection on loan, given back when the lease ends.
    class Lease {
      public:
        explicit Lease(ConnectionPool& pool) : m_Pool(pool), m_Connection(pool.Acquire()) {}
        ~Lease() { m_Pool.Release(m_Connection); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection* get() const { return m_Connection; }

      private:
        ConnectionPool& m_Pool;
        Connection* m_Connection;
    };

    void Add(Connection* c) {
        std::lock_guard lock(m_Mutex);
        m_Idle.push_back(c);
    }

  private:
    Connection* Acquire() {
        std::unique_lock lock(m_Mutex);
        m_Free.wait(lock, [this] { return !m_Idle.empty(); });
        Connection* c = m_Idle.back();
        m_Idle.pop_back();
        return c;
    }
    void Release(Connection* c) {
        {
            std::lock_guard lock(m_Mutex);
            m_Idle.push_back(c);
        }
        m_Free.notify_one();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Free;
    std::vector<Connection*> m_Idle;
};

}  // namespace backend
